#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/theme.hpp"

namespace hw {

/// One texture for all glyphs, sprites and icons, each made at the size at which it is first shown.
/// Its colours are premultiplied.
class InterfaceAtlas {
public:
    struct Entry {
        Box uv;           ///< `min` is the picture's bottom left corner.
        Vec2 size{0};     ///< In pixels; zero if there is nothing to draw.
        Vec2 bearing{0};  ///< From a glyph's pen to its bottom left corner.
    };

    InterfaceAtlas();

    const Entry& white() const { return white_; }
    const Entry& glyph(const font::GlyphRequest& request);
    /// The size at which the sprite was designed; zero if there is no such sprite.
    Vec2 designSize(const Sprite& sprite) { return source(sprite).size; }
    const Entry& sprite(const Sprite& sprite, int width);

    /// Something found no room. After `clear` all earlier entries are void.
    bool isFull() const { return isFull_; }
    void clear();
    const gl::Texture& texture() const { return texture_; }

private:
    struct Source {
        std::string svg;
        std::shared_ptr<const ModelShape> model;
        Vec2 size{0};
        std::map<int, Entry> byWidth;
    };
    struct Shelf {
        int top;
        int height;
        int used;
    };

    Source& source(const Sprite& sprite);
    Entry store(int width, int height, const std::vector<std::uint32_t>& pixels);
    Shelf* shelfFor(int width, int height);

    gl::Texture texture_;
    std::vector<Shelf> shelves_;
    std::unordered_map<std::uint64_t, Entry> glyphs_;
    std::unordered_map<std::string, Source> sources_;
    Entry white_;
    bool isFull_ = false;
};

}  // namespace hw
