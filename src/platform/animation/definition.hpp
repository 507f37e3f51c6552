#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/base/math.hpp"

namespace hw {

class Loader;

/// A piece of art data (rig, controller, model, texture) and the place where it is written. These formats
/// have too many short forms for a field list; each accessor throws DataError on a value of the wrong kind.
class Definition {
public:
    Definition(const Json& json, std::string place) : json_(&json), place_(std::move(place)) {}

    const Json& json() const { return *json_; }
    const std::string& place() const { return place_; }
    [[noreturn]] void fail(std::string_view problem) const;
    /// Fails unless this is an object with no other fields than these.
    void allow(std::initializer_list<std::string_view> fields) const;

    bool given() const { return !json_->isNull(); }
    Definition operator[](std::string_view key) const;
    /// The items of an array; any other given value counts as a list of one.
    std::vector<Definition> items() const;
    std::vector<std::pair<std::string, Definition>> members() const;

    bool flag(bool fallback = false) const;
    float number(float fallback = 0) const;
    std::string text(std::string_view fallback = {}) const;
    std::vector<std::string> texts() const;
    std::vector<float> numbers(int least, int most) const;
    /// For both vectors a single number stands for every component.
    Vec2 vec2(Vec2 fallback = {}) const;
    Vec3 vec3(Vec3 fallback = {}) const;

private:
    const Json* json_;
    std::string place_;
};

/// The named definitions in all files of one data folder, each file being an object of them.
class Catalogue {
public:
    explicit Catalogue(std::string folder);

    bool has(std::string_view name) const { return entries_.contains(name); }
    /// Blames `user` when the name is unknown or defined twice.
    Definition find(std::string_view name, const Definition& user) const;
    std::vector<std::string> names() const;
    /// `definition` (a name or an object) preceded by its chain of "base" definitions, the deepest first.
    std::vector<Definition> lineage(const Definition& definition) const;

private:
    std::string folder_;
    std::multimap<std::string, Definition, std::less<>> entries_;
};

/// The immutable `T` that a definition names or spells out. Each is built once, by `T(Definition)`.
template <class T>
std::shared_ptr<const T> sharedFrom(const Definition& definition) {
    static std::map<std::string, std::shared_ptr<const T>> built;
    auto& entry = built[definition.json().dump()];
    if (!entry) entry = std::make_shared<const T>(definition);
    return entry;
}

/// Runs `read` on the value of a component's field, and has the loader report what is wrong with it.
void readField(const Json& json, Loader& loader, const std::function<void(const Definition&)>& read);

template <class T>
std::shared_ptr<const T> sharedNamed(std::string_view name) {
    const Json json(name);
    return sharedFrom<T>(Definition(json, "look-up by name"));
}

}  // namespace hw
