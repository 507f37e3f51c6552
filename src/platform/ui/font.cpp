/*
 * Measures and draws single characters with two font files that are opened on first use and shared
 * by all calls. A request picks a face, renders the glyph several times larger than asked, copies
 * its alpha into a grid of samples, thickens it if a spread is wanted, and averages the grid down
 * to pixels. Advances are measured once per character and cached as a fraction of the font size.
 */
#include "platform/ui/font.hpp"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace hw::font {
namespace {

// The rounded face lacks rare syllables and symbols; the second one has them all.
constexpr std::array kFiles{"/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf",
                            "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"};
constexpr int kMeasuringSize = 512;
constexpr int kLargeSize = 48;  // From here on, less oversampling looks the same.

/// The open font files, and the advances measured so far.
class Faces {
public:
    Faces() {
        TTF_Init();
        for (const char* file : kFiles) {
            TTF_Font* face = TTF_OpenFont(file, kMeasuringSize);
            if (!face) throw std::runtime_error(fmt::format("Cannot open {}: install the package fonts-nanum", file));
            TTF_SetFontHinting(face, TTF_HINTING_NONE);
            faces_.push_back({{face, TTF_CloseFont}, kMeasuringSize});
        }
    }

    /// The first face that has the character, set to `size`. A character that none has becomes '?'.
    TTF_Font* select(char32_t& character, int size) {
        auto face =
            std::ranges::find_if(faces_, [&](Face& f) { return TTF_GlyphIsProvided32(f.font.get(), character); });
        if (face == faces_.end()) {
            character = U'?';
            face = faces_.begin();
        }
        // Measuring and drawing resize the same open font, so the returned face has this size only
        // until the next call. The size is remembered to skip needless changes.
        if (face->size != size) TTF_SetFontSize(face->font.get(), face->size = size);
        return face->font.get();
    }

    float advance(char32_t character) {
        // The key is the character asked for, even when select() then swaps it for '?', so a
        // missing one is also looked up only once. An advance of 256 pixels at size 512 is stored
        // as 0.5.
        const auto [entry, isNew] = advances_.try_emplace(character);
        if (isNew) {
            int pixels = 0;
            TTF_Font* face = select(character, kMeasuringSize);
            TTF_GlyphMetrics32(face, character, nullptr, nullptr, nullptr, nullptr, &pixels);
            entry->second = static_cast<float>(pixels) / kMeasuringSize;
        }
        return entry->second;
    }

private:
    struct Face {
        std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font;
        int size;
    };
    std::vector<Face> faces_;
    std::unordered_map<char32_t, float> advances_;
};

// If a font cannot be opened, the first call throws and the next one tries again.
Faces& faces() {
    static Faces instance;
    return instance;
}

/// Coverage from 0 to 1 at the oversampled size.
struct Samples {
    int width;
    int height;
    // Sized from the two members above, so it must stay declared after them.
    std::vector<float> values = std::vector<float>(static_cast<size_t>(width * height));
    float& at(int x, int y) { return values[static_cast<size_t>(y * width + x)]; }
};

/// Grows the covered area by `radius` samples, through a two-pass chamfer distance.
void spread(Samples& samples, float radius) {
    constexpr float kFar = 1e6f, kDiagonal = 1.4142f;
    // Values become distances: a fully covered sample is 0, a half covered one 0.5, and those at
    // or below the threshold start out far away.
    for (float& value : samples.values) value = value > 0.25f ? 1 - value : kFar;
    const auto relax = [&](int x, int y, int step) {
        samples.at(x, y) = std::min({samples.at(x, y), samples.at(x - step, y) + 1, samples.at(x, y - step) + 1,
                                     samples.at(x - 1, y - step) + kDiagonal, samples.at(x + 1, y - step) + kDiagonal});
    };
    // This pass carries distances from the left and from the row above, the next one from the
    // right and from below. Both skip the outermost samples, whose neighbours would lie outside
    // the grid.
    for (int y = 1; y < samples.height - 1; ++y)
        for (int x = 1; x < samples.width - 1; ++x) relax(x, y, 1);
    for (int y = samples.height - 2; y > 0; --y)
        for (int x = samples.width - 2; x > 0; --x) relax(x, y, -1);
    // Leaves a soft edge one sample wide: with radius 4, distance 4 gives 1, 4.5 gives 0.5 and 5
    // gives 0.
    for (float& value : samples.values) value = std::clamp(radius + 1 - value, 0.f, 1.f);
}

/// Averages squares of `factor` samples into pixels.
void shrinkInto(GlyphBitmap& bitmap, Samples& samples, int factor) {
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            float sum = 0;
            for (int i = 0; i < factor * factor; ++i)
                sum += samples.at(x * factor + i % factor, y * factor + i / factor);
            bitmap.coverage.push_back(static_cast<std::uint8_t>(255 * sum / static_cast<float>(factor * factor)));
        }
    }
}

}  // namespace

float advance(char32_t character) {
    return faces().advance(character);
}

GlyphBitmap rasterise(const GlyphRequest& request) {
    const int factor = request.size < kLargeSize ? 4 : 2;
    char32_t character = request.character;
    TTF_Font* face = faces().select(character, request.size * factor);
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_GlyphMetrics32(face, character, &minX, &maxX, &minY, &maxY, nullptr);
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        TTF_RenderGlyph32_Blended(face, character, {255, 255, 255, 255}), SDL_FreeSurface);
    // A character without ink, such as a space, gives an empty bitmap.
    if (!surface || maxX <= minX) return {};

    // Rounds up, and with both signs flipped rounds down, so the box never cuts ink: at factor 4 a
    // minX of 5 gives 1 and one of -5 gives -2, before the margin.
    const auto pixelsAbove = [&](int samples) { return static_cast<int>(std::ceil(1.f * samples / factor)); };
    const int margin = static_cast<int>(std::ceil(request.spread)) + 1;
    GlyphBitmap bitmap{.left = -pixelsAbove(-minX) - margin, .top = pixelsAbove(maxY) + margin};
    // The extra column leaves room for the shift to the right by quarters of a pixel.
    bitmap.width = pixelsAbove(maxX) + margin + 1 - bitmap.left;
    bitmap.height = bitmap.top + pixelsAbove(-minY) + margin;

    // The surface holds a whole line, whose pen and baseline move when the glyph reaches out of it.
    const int shiftX = -bitmap.left * factor - std::max(0, -minX) + request.quarter * factor / 4;
    // Lines up the surface's baseline with the bitmap's, which lies `top` pixels below its upper
    // edge.
    const int shiftY = bitmap.top * factor - std::max(TTF_FontAscent(face), maxY);
    Samples samples{bitmap.width * factor, bitmap.height * factor};
    for (int y = std::max(0, -shiftY); y < std::min(surface->h, samples.height - shiftY); ++y) {
        // The pitch counts bytes and a pixel takes four; its top byte is the alpha, which is the
        // coverage.
        const auto* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
        for (int x = std::max(0, -shiftX); x < std::min(surface->w, samples.width - shiftX); ++x)
            samples.at(x + shiftX, y + shiftY) = static_cast<float>(row[x] >> 24) / 255;
    }
    // The radius is in samples, so a spread of 2 pixels at factor 4 becomes 8.
    if (request.spread > 0) spread(samples, request.spread * static_cast<float>(factor));
    shrinkInto(bitmap, samples, factor);
    return bitmap;
}

}  // namespace hw::font
