/*
 * Keeps pixels row by row in one block, with a revision drawn from a counter that all textures
 * share. The writes here go through edit, which takes a new revision, so a changed number tells
 * that the pixels may have changed.
 */
#include "platform/models/texture.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace hw {
namespace {

std::uint64_t nextRevision() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

}  // namespace

Texture::Texture(int width, int height, Pixel fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), fill),
      revision_(nextRevision()) {}

std::span<Pixel> Texture::edit() {
    revision_ = nextRevision();
    return pixels_;
}

void Texture::setPixels(std::span<const Pixel> pixels) {
    // Checked before edit, so a refused call leaves the revision as it was.
    if (pixels.size() != pixels_.size()) throw std::invalid_argument("the pixels do not fit the texture");
    std::ranges::copy(pixels, edit().begin());
}

void Texture::blend(const Texture& overlay, int x, int y) {
    const std::span<Pixel> target = edit();
    // The bounds clip the overlay to the texture: at x = -2 its first two columns are skipped.
    for (int row = std::max(0, -y); row < std::min(overlay.height_, height_ - y); ++row) {
        for (int column = std::max(0, -x); column < std::min(overlay.width_, width_ - x); ++column) {
            Pixel& under = target[static_cast<std::size_t>((y + row) * width_ + x + column)];
            under = blended(under, overlay.pixel(column, row));
        }
    }
}

Pixel blended(Pixel under, Pixel over) {
    const auto mix = [&](int from, int to) {
        // Alpha 51 takes 100 a fifth of the way to 200, to 120.
        return static_cast<std::uint8_t>((from * 255 + (to - from) * over.a) / 255);
    };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), mix(under.a, over.a)};
}

}  // namespace hw
