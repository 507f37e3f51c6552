#pragma once

#include <string>
#include <utility>

namespace hw {

class Json;
class Loader;

/// An audio clip: an effect or a piece of music of data/sounds/, by name. As an authored field it is
/// the name, and loading rejects one that does not exist.
class Sound {
public:
    Sound() = default;
    Sound(std::string name) : name_(std::move(name)) {}
    Sound(const char* name) : name_(name) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return !name_.empty(); }
    bool operator==(const Sound&) const = default;

    bool exists() const;
    /// In seconds.
    float length() const;

private:
    std::string name_;
};

void loadValue(Sound& sound, const Json& json, Loader& loader);

}  // namespace hw
