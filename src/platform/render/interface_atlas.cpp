/*
 * Packs pictures into one square texture and hands out where each lies. A lookup by `glyph` or
 * `sprite` first tries its map; on a miss the picture is drawn, `store` finds a place through
 * `shelfFor`, uploads it and returns an Entry, which the map keeps. When no place is left, the
 * full flag is raised and an empty Entry is kept instead, so the caller has to call `clear` and
 * ask for everything again. References to entries hold until then.
 */
#include "platform/render/interface_atlas.hpp"

#include <SDL_image.h>

#include <memory>

#include "platform/base/log.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/render/model_icon.hpp"

namespace hw {
namespace {

constexpr int kSide = 3072;
constexpr int kShelfStep = 8;
constexpr int kIconSide = 64;

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

/// A `width` of 0 gives the picture's own size. The bytes are red, green, blue and alpha.
Surface drawSvg(const std::string& svg, int width) {
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    Surface surface(stream ? IMG_LoadSizedSVG_RW(stream, width, 0) : nullptr, SDL_FreeSurface);
    if (stream) SDL_RWclose(stream);
    return surface;
}

std::vector<std::uint32_t> premultiplied(const SDL_Surface& surface) {
    // The result has no padding between rows, while the surface's rows are `pitch` bytes apart, so
    // the two strides passed below can differ.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(surface.w * surface.h));
    SDL_PremultiplyAlpha(surface.w, surface.h, SDL_PIXELFORMAT_ARGB8888, surface.pixels, surface.pitch,
                         SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface.w * 4);  // Only alpha's place matters.
    return pixels;
}

}  // namespace

InterfaceAtlas::InterfaceAtlas() {
    // The texture needs its storage before `clear`, which already uploads the white pixel into it.
    texture_.upload(kSide, kSide, nullptr);
    clear();
}

void InterfaceAtlas::clear() {
    shelves_.clear();
    glyphs_.clear();
    // Only the placements are void. The SVG text, model and design size stay, so sprites need not
    // be looked up in the theme again.
    for (auto& [name, source] : sources_) source.byWidth.clear();
    isFull_ = false;
    white_ = store(1, 1, {0xffffffff});
    // The box shrinks to the pixel's centre, so a quad of whatever size reads the same white
    // point.
    white_.uv = Box::around(white_.uv.center(), {0, 0});
}

const InterfaceAtlas::Entry& InterfaceAtlas::glyph(const font::GlyphRequest& request) {
    const auto field = [](auto value, int shift) { return static_cast<std::uint64_t>(value) << shift; };
    // The key packs the request into separate bits: character from 0, quarter from 24, size from
    // 28, spread from 44. The spread is counted in eighths, so 0.375 becomes 3; finer differences
    // would be cut off and share a picture.
    const auto [entry, isNew] = glyphs_.try_emplace(field(request.character, 0) | field(request.quarter, 24) |
                                                    field(request.size, 28) | field(request.spread * 8, 44));
    if (isNew) {
        const font::GlyphBitmap bitmap = font::rasterise(request);
        std::vector<std::uint32_t> pixels;
        // White at this coverage, premultiplied: 0x80 becomes 0x80808080.
        for (const std::uint8_t coverage : bitmap.coverage) pixels.push_back(coverage * 0x01010101u);
        entry->second = store(bitmap.width, bitmap.height, pixels);
        // The bitmap's `top` is measured upwards from the pen, so a top of 10 and a height of 12
        // put the lower edge at -2.
        entry->second.bearing = {bitmap.left, bitmap.top - bitmap.height};
    }
    return entry->second;
}

InterfaceAtlas::Source& InterfaceAtlas::source(const Sprite& sprite) {
    const auto [entry, isNew] = sources_.try_emplace(sprite);
    Source& found = entry->second;
    if (isNew) {
        found.model = Theme::modelOf(sprite);
        if (found.model) found.size = Vec2(kIconSide);
        found.svg = Theme::get().source(sprite);
        // This drawing only measures the picture. `sprite` draws it again at the width wanted.
        if (const Surface surface = drawSvg(found.svg, 0)) found.size = {surface->w, surface->h};
        if (found.size.x == 0) Log::warn("There is no sprite or icon '{}'", sprite);
    }
    return found;
}

const InterfaceAtlas::Entry& InterfaceAtlas::sprite(const Sprite& sprite, int width) {
    Source& from = source(sprite);
    // The entry is made before the drawing is tried, so a picture that fails or finds no room
    // stays empty and is not tried again until `clear`.
    const auto [entry, isNew] = from.byWidth.try_emplace(width);
    if (!isNew) return entry->second;
    if (from.model) {
        entry->second = store(width, width, drawModelIcon(*from.model, width));
    } else if (const Surface surface = drawSvg(from.svg, width)) {
        entry->second = store(surface->w, surface->h, premultiplied(*surface));
    }
    return entry->second;
}

InterfaceAtlas::Shelf* InterfaceAtlas::shelfFor(int width, int height) {
    // Heights are rounded up to a step so that pictures of similar height share a shelf: 22 and 19
    // both become 24.
    height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves_)
        if (shelf.height == height && shelf.used + width <= kSide) return &shelf;
    const int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
    if (top + height > kSide || width > kSide) return nullptr;
    // The pointer leads into a vector, so it holds only until the next shelf is added.
    return &shelves_.emplace_back(top, height, 0);
}

InterfaceAtlas::Entry InterfaceAtlas::store(int width, int height, const std::vector<std::uint32_t>& pixels) {
    if (pixels.empty()) return {};
    Shelf* shelf = shelfFor(width + 2, height + 2);
    if (!shelf) {
        isFull_ = true;
        return {};
    }
    // The edge is repeated once around, so that filtering never reads a neighbour.
    std::vector<std::uint32_t> framed;
    for (int y = -1; y <= height; ++y)
        for (int x = -1; x <= width; ++x)
            framed.push_back(
                pixels[static_cast<size_t>(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1))]);
    texture_.uploadPart(shelf->used, shelf->top, width + 2, height + 2, framed.data());

    const Vec2 corner{shelf->used + 1, shelf->top + 1};
    shelf->used += width + 2;
    // Row 0 is the picture's top, so `min` takes the larger v. A picture of 10 by 4 in the first
    // place has its corner at (1, 1) and runs from (1, 5) to (11, 1), each divided by the side.
    return {{(corner + Vec2{0, height}) / float{kSide}, (corner + Vec2{width, 0}) / float{kSide}}, {width, height}};
}

}  // namespace hw
