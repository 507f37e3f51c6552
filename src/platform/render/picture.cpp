/*
 * Carries pixels from the framebuffer into memory and on to a PNG. Rows stay bottom first, as GL
 * delivers them, until `save` turns them over.
 */
#include "platform/render/picture.hpp"

#include <SDL_image.h>
#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "platform/render/gl.hpp"

namespace hw {
namespace {
constexpr int kPixelBytes = 4;
}

Picture Picture::read(int width, int height) {
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * kPixelBytes)};
    // Rows of four-byte pixels meet GL's default alignment at any width, so the buffer needs no
    // padding.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    return picture;
}

Color Picture::at(int x, int y) const {
    const std::uint8_t* pixel = &rgba.at((std::size_t(y) * width + x) * kPixelBytes);
    return Color::bytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Picture::paste(const Picture& other, int x, int y) {
    // Cuts off what would pass the right or top border: 100 columns pasted at x = 60 into a width
    // of 128 copy 68. The corner itself must not be negative.
    const int columns = std::min(other.width, width - x), rows = std::min(other.height, height - y);
    for (int row = 0; row < rows; ++row) {
        std::copy_n(&other.rgba[row * other.width * kPixelBytes], columns * kPixelBytes,
                    &rgba[((y + row) * width + x) * kPixelBytes]);
    }
}

void Picture::save(const std::string& path) const {
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    for (int row = 0; surface && row < height; ++row) {
        // PNG rows run from the top, so row 0 goes last. Rows are stepped by `pitch`, as SDL may
        // pad them beyond three bytes a pixel.
        auto* target = static_cast<std::uint8_t*>(surface->pixels) + (height - 1 - row) * surface->pitch;
        for (int x = 0; x < width; ++x) std::copy_n(&rgba[(row * width + x) * kPixelBytes], 3, target + x * 3);
    }
    // A surface that could not be made skips the loop and ends here too, so both failures are
    // thrown with SDL's message.
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", path, SDL_GetError()));
    }
}

}  // namespace hw
