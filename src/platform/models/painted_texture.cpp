/*
 * Rasterises recipes into textures: each stroke becomes a polygon, which is filled row by row over
 * what is already there. Size and palette are gathered from the whole lineage before any painting,
 * so a later layer can recolour or resize what an earlier one paints. Strokes then land in lineage
 * order, each layer's fill before its own strokes.
 */
#include "platform/models/painted_texture.hpp"

#include "platform/animation/definition.hpp"
#include "platform/models/palette.hpp"

namespace hw {
namespace {

using Outline = std::vector<Vec2>;

Outline outlineOf(const Definition& stroke) {
    Outline outline;
    if (stroke["rect"].given()) {
        const auto v = stroke["rect"].numbers(4, 4);
        // The numbers are a corner, a width and a height: 2, 3, 4, 5 spans x from 2 to 6 and y
        // from 3 to 8.
        outline = {{v[0], v[1]}, {v[0] + v[2], v[1]}, {v[0] + v[2], v[1] + v[3]}, {v[0], v[1] + v[3]}};
    } else if (stroke["ellipse"].given()) {
        constexpr int kSides = 24;
        const auto v = stroke["ellipse"].numbers(4, 4);
        for (int side = 0; side < kSides; ++side) {
            const float angle = 2 * kPi * side / kSides;
            outline.emplace_back(v[0] + v[2] * std::cos(angle), v[1] + v[3] * std::sin(angle));
        }
    } else {
        for (const Definition& point : stroke["polygon"].items()) outline.push_back(point.vec2());
    }
    if (outline.size() < 3) stroke.fail("expected a rect, an ellipse or a polygon");
    return outline;
}

// Each row collects where the edges cross the line through its pixel centres, then paints between
// each sorted pair of crossings. An area that the outline encloses twice therefore stays bare, and
// the winding does not matter.
void fill(Texture& texture, const Outline& outline, Color color) {
    const auto byte = [](float value) { return static_cast<std::uint8_t>(roundToInt(value * 255)); };
    const Pixel paint{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    const std::span<Pixel> pixels = texture.edit();
    std::vector<int> crossings;
    for (int row = 0; row < texture.height(); ++row) {
        const float y = row + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            // Skips level edges, which would divide by zero below, and counts a corner that lies
            // on the line for just one of two edges passing through it, so crossings come in
            // pairs.
            if ((a.y < y) == (b.y < y)) continue;
            // Crossings at 1.2 and 3.6 round to 1 and 4 and paint pixels 1 to 3; the clamp keeps a
            // span inside its row.
            crossings.push_back(std::clamp(roundToInt(lerp(a.x, b.x, inverseLerp(a.y, b.y, y))), 0, texture.width()));
        }
        std::ranges::sort(crossings);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            for (Pixel& pixel : pixels.subspan(row * texture.width() + crossings[i], crossings[i + 1] - crossings[i])) {
                // Blending mixes alpha too, and paint of alpha 128 would thin an opaque pixel to
                // 191, so the larger alpha is put back afterwards.
                const std::uint8_t cover = std::max(pixel.a, paint.a);
                pixel = pixel.a == 0 || paint.a == 255 ? paint : blended(pixel, paint);
                pixel.a = cover;
            }
        }
    }
}

void paint(Texture& texture, const Definition& stroke, const Palette& palette) {
    stroke.allow({"rect", "ellipse", "polygon", "color", "mirror", "repeat"});
    const Definition repeat = stroke["repeat"];
    if (repeat.given()) repeat.allow({"count", "step"});
    const Color color = palette.resolve(stroke["color"]);
    for (float copy = 0; copy < repeat["count"].number(1); ++copy) {
        Outline outline = outlineOf(stroke);
        // Copy 0 stays in place; a count of 3 with a step of (5, 0) shifts the copies by 0, 5 and
        // 10.
        for (Vec2& point : outline) point += repeat["step"].vec2() * copy;
        fill(texture, outline, color);
        if (!stroke["mirror"].given()) continue;
        // Reflects about a vertical line: with mirror at 8, x = 3 goes to 13. The shift came
        // first, so mirrored copies step the other way.
        for (Vec2& point : outline) point.x = 2 * stroke["mirror"].number() - point.x;
        fill(texture, outline, color);
    }
}

Texture painted(const Definition& definition) {
    constexpr float kLargest = 2048;
    const auto layers = PaintedTexture::catalogue().lineage(definition);
    Vec2 size{4, 4};
    Palette palette;
    for (const Definition& layer : layers) {
        layer.allow({"base", "size", "palette", "fill", "paint"});
        size = layer["size"].vec2(size);
        palette.add(layer["palette"]);
    }
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kLargest) definition.fail("impossible size");
    Texture texture(toInt(size.x), toInt(size.y));
    for (const Definition& layer : layers) {
        if (layer["fill"].given())
            fill(texture, {{0, 0}, {size.x, 0}, size, {0, size.y}}, palette.resolve(layer["fill"]));
        for (const Definition& stroke : layer["paint"].items()) paint(texture, stroke, palette);
    }
    return texture;
}

}  // namespace

PaintedTexture::PaintedTexture(const Definition& definition) : Texture(painted(definition)) {}

const Catalogue& PaintedTexture::catalogue() {
    static const Catalogue textures("textures");
    return textures;
}

TexturePtr PaintedTexture::named(std::string_view name) {
    return sharedNamed<PaintedTexture>(name);
}

void loadValue(TexturePtr& value, const Json& json, Loader& loader) {
    readField(json, loader,
              [&](const Definition& recipe) { value = recipe.given() ? sharedFrom<PaintedTexture>(recipe) : nullptr; });
}

}  // namespace hw
