#pragma once

#include <cstdint>
#include <vector>

/// The interface's typeface. It needs no display, so texts are measured alike in tests and on screen.
/// Both functions throw, naming the package to install, when the font files are missing.
namespace hw::font {

/// How far the pen moves for a character, in units of the font size.
float advance(char32_t character);

/// How a character is to be drawn, in pixels.
struct GlyphRequest {
    char32_t character = 0;
    int size = 0;
    float spread = 0;  ///< Thickens the strokes on every side, for bold letters and outlines.
    int quarter = 0;   ///< Shifts it right by quarters of a pixel, which keeps small text evenly spaced.
};

/// A character's coverage, top row first. `left` and `top` lead from the pen to its first pixel, y up.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

GlyphBitmap rasterise(const GlyphRequest& request);

}  // namespace hw::font
