#pragma once

#include <string_view>

#include "platform/models/texture.hpp"

namespace hw {

class Catalogue;
class Definition;

/// A texture painted at load time from a recipe of rectangles, ellipses and polygons in data/textures.
class PaintedTexture : public Texture {
public:
    explicit PaintedTexture(const Definition& definition);
    static const Catalogue& catalogue();
    /// Throws DataError for an unknown name.
    static TexturePtr named(std::string_view name);
};

}  // namespace hw
