#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/models/texture.hpp"

namespace hw {

class Catalogue;
class Definition;
class ModelShape;

/// A named set of models and textures, authored in data/bundles and read by the names that it gives them.
class Bundle {
public:
    explicit Bundle(const Definition& definition);
    static const Catalogue& catalogue();

    /// Both give null for a name that the bundle does not hold.
    std::shared_ptr<const ModelShape> model(std::string_view name) const;
    TexturePtr texture(std::string_view name) const;
    std::vector<std::string> modelNames() const;
    std::vector<std::string> textureNames() const;

private:
    friend class BundleLoad;
    struct Entry;

    void addEntries(const Definition& list, bool areTextures);
    const Entry* find(std::string_view name, bool isTexture) const;
    std::vector<std::string> names(bool ofTextures) const;

    std::vector<std::shared_ptr<const Entry>> entries_;
};

/// The loading of one bundle, spread over frames: `while (!load.done()) { load.advance(); co_await ...; }`.
class BundleLoad {
public:
    explicit BundleLoad(std::string name) : name_(std::move(name)) {}

    /// Builds the next share of the bundle's models.
    void advance();
    /// Also after a failure.
    bool done() const { return progress_ >= 1 || !error_.empty(); }
    float progress() const { return progress_; }
    /// Empty unless it failed.
    const std::string& error() const { return error_; }
    /// Null until it has loaded.
    std::shared_ptr<const Bundle> bundle() const { return progress_ >= 1 ? bundle_ : nullptr; }

private:
    std::string name_;
    std::shared_ptr<const Bundle> bundle_;
    std::size_t built_ = 0;
    float progress_ = 0;
    std::string error_;
};

}  // namespace hw
