#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace hw {

class Json;
class Loader;

/// A colour of 8 bits a channel, not premultiplied.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

/// A picture in main memory. Pixels run row by row from the bottom left.
class Texture {
public:
    Texture(int width, int height, Pixel fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const Pixel> pixels() const { return pixels_; }
    Pixel pixel(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y * width_ + x)); }

    /// Differs for every content that any texture has had, so it alone tells whether an uploaded copy is current.
    std::uint64_t revision() const { return revision_; }

    /// The pixels for writing; do not keep the span beyond the frame.
    std::span<Pixel> edit();
    /// Replaces all pixels; throws if their number is wrong.
    void setPixels(std::span<const Pixel> pixels);
    /// Lays `overlay` over this texture by its alpha, with its first pixel at (x, y). What falls outside is cut.
    void blend(const Texture& overlay, int x, int y);

private:
    int width_, height_;
    std::vector<Pixel> pixels_;
    std::uint64_t revision_;
};

using TexturePtr = std::shared_ptr<const Texture>;

/// As a field: a name in data/textures, a recipe, or null.
void loadValue(TexturePtr& value, const Json& json, Loader& loader);

/// Moves every channel of `under`, alpha too, toward `over` by the alpha of `over`.
Pixel blended(Pixel under, Pixel over);

}  // namespace hw
