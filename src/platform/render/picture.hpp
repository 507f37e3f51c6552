#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.hpp"

namespace hw {

/// A finished picture in memory: RGBA bytes, the bottom row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    /// Reads the framebuffer that is bound.
    static Picture read(int width, int height);

    Color at(int x, int y) const;
    /// Copies another picture in, with its bottom left corner at (x, y).
    void paste(const Picture& other, int x, int y);
    /// Writes an opaque PNG, making its folder if need be. Throws `std::runtime_error`.
    void save(const std::string& path) const;
};

}  // namespace hw
