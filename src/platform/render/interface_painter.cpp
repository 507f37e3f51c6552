/*
 * Paints the interface into a batch of quads and draws it. `draw` lets the interface call back
 * into the private Painter methods, which choose a picture from the atlas at the resolution it
 * will have on screen and pass quads to the batch. Sprites and their slices go through
 * `addFilled`, letters through `addGlyph`, and loose textures get uploads of their own. Positions
 * are in interface units; `pixelsPerUnit_` and the state's detail convert them to pixels, so
 * `draw` sets the former before painting.
 */
#include "platform/render/interface_painter.hpp"

#include "platform/models/texture.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/interface.hpp"

namespace hw {
namespace {

using HalfPlane = InterfaceBatch::HalfPlane;

constexpr float kBoldSpread = 0.022f;  // Of the font size.
constexpr float kOutlineDrop = 0.5f;   // Of the outline's width: it doubles as a shadow.
constexpr int kLargestGlyph = 200;
constexpr int kLargestSprite = 1024;

/// Large pictures are made in few sizes, so that a growing one does not flood the atlas.
int spriteWidth(float pixels) {
    const int width = std::clamp(roundToInt(pixels), 4, kLargestSprite);
    // Up to 192 pixels each width gets its own picture; above that it is rounded up to a multiple
    // of 64, so 200 gives 256 and 300 gives 320. The largest width is itself such a multiple, so
    // rounding never exceeds it.
    const int step = width <= 192 ? 1 : 64;
    return (width + step - 1) / step * step;
}

HalfPlane straightCut(const Box& whole, Fill fill) {
    const int axis = fill.method == FillMethod::Up || fill.method == FillMethod::Down ? 1 : 0;
    const bool fromFarEnd = fill.method == FillMethod::Left || fill.method == FillMethod::Down;
    Vec2 inward{0};
    inward[axis] = fromFarEnd ? 1 : -1;
    // The point lies at the same fraction on both axes, but only the one along `inward` counts.
    // Left at 0.25 puts it at 0.75 and keeps what is to its right, so the fill grows from the
    // right edge towards the left.
    return {whole.at(Vec2{fromFarEnd ? 1 - fill.amount : fill.amount}), inward};
}

}  // namespace

int InterfacePainter::draw(World& world, int width, int height) {
    Interface& interface = world.system<Interface>();
    pixelsPerUnit_ = static_cast<float>(width) / interface.size().x;
    batch_.clear();
    interface.paint(*this);
    // A full atlas is emptied and the frame painted once more, so that it holds just what this
    // frame needs. The batch must be emptied too, since its quads point to places that are now
    // void. What still finds no room is left out.
    if (atlas_.isFull()) {
        atlas_.clear();
        batch_.clear();
        interface.paint(*this);
    }
    const int drawCalls = batch_.draw(Vec2{width, height} / pixelsPerUnit_);
    // Textures not drawn in this frame lose their upload, and the marks of the others are reset
    // for the next. This has to follow the batch's draw, whose runs point to these textures.
    for (auto upload = uploads_.begin(); upload != uploads_.end();)
        upload = std::exchange(upload->second.isUsed, false) ? std::next(upload) : uploads_.erase(upload);
    return drawCalls;
}

Vec2 InterfacePainter::snapped(Vec2 point) const {
    const Affine& transform = batch_.state().transform;
    // With a rotation, whole pixels no longer line up with the widget's axes, so the point stays.
    if (transform.x.y != 0) return point;
    // Rounding happens on the screen, and the result goes back into the widget's space. At 1.5
    // pixels per unit and no transform, 3.2 is pixel 4.8, rounds to 5 and returns as 3.33.
    return transform.inverse(glm::round(transform(point) * pixelsPerUnit_) / pixelsPerUnit_);
}

void InterfacePainter::drawSprite(const Sprite& sprite, const Box& box, Color color, Fill fill) {
    if (box.isEmpty() || fill.amount <= 0) return;
    if (sprite == kPlainSprite) return addFilled(box, atlas_.white().uv, color, fill, box);
    const Vec2 design = atlas_.designSize(sprite);
    if (design.x == 0) return;
    const SpriteStyle* style = Theme::get().style(sprite);
    if (style && style->slice != Vec2{0}) return addSliced(sprite, *style, box, color, fill);

    const Vec2 ratio = box.size() / design;
    const bool stretches = style && style->stretches;
    // The smaller ratio fits the sprite inside the box with its proportions kept: a design of 40
    // by 20 in a box of 100 by 100 is scaled by 2.5 and shown at 100 by 50. A stretching sprite
    // fills the box, and the scale then only sets the resolution, at least that of the design.
    const float scale = std::max(std::min(ratio.x, ratio.y), stretches ? 1.f : 0.f);
    const Box fitted = stretches ? box : Box::around(box.center(), design * scale);
    // Only the corner is snapped; the size is carried over, so rounding cannot distort the
    // picture.
    const Box shown{snapped(fitted.min), snapped(fitted.min) + fitted.size()};
    addFilled(shown, atlas_.sprite(sprite, spriteWidth(design.x * scale * density())).uv, color, fill, shown);
}

void InterfacePainter::addSliced(const Sprite& sprite, const SpriteStyle& style, const Box& box, Color color,
                                 Fill fill) {
    const Box outer{snapped(box.min - style.outset), snapped(box.max + style.outset)};
    const Vec2 design = atlas_.designSize(sprite);
    // A sprite that is sliced only sideways follows its height; the borders of any shrink when they meet.
    const Vec2 limit = outer.size() / glm::max(2.f * style.slice, 1.f);
    // Borders of 20 in a box 30 wide have a limit of 0.75, so each shrinks to 15 and they meet in
    // the middle.
    const float scale = std::min({style.slice.y == 0 ? outer.size().y / design.y : 1.f, limit.x, limit.y});
    const Box uv = atlas_.sprite(sprite, spriteWidth(design.x * scale * density())).uv;

    const Vec2 border = style.slice * scale, share = style.slice / design;
    const Vec2 stops[]{outer.min, outer.min + border, outer.max - border, outer.max};
    // The same shares of the design mark the cells in the picture, whatever its resolution.
    const Vec2 uvStops[]{uv.min, uv.at(share), uv.at(1.f - share), uv.max};
    const auto cell = [](const Vec2* at, int x, int y) { return Box{{at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y}}; };
    // Each cell is cut by the fill of the outer box, so a partial fill runs across the sprite as a
    // whole and not through each cell.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) addFilled(cell(stops, x, y), cell(uvStops, x, y), color, fill, outer);
}

void InterfacePainter::addFilled(const Box& part, const Box& uv, Color color, Fill fill, const Box& whole) {
    if (uv.max == Vec2{0}) return;  // It found no room in the atlas.
    if (fill.amount >= 1) return batch_.add(atlas_.texture(), part, uv, color);
    if (fill.method != FillMethod::Clockwise && fill.method != FillMethod::Anticlockwise)
        return batch_.add(atlas_.texture(), part, uv, color, std::array{straightCut(whole, fill)});

    // A sector of up to half a turn lies between two lines through the centre.
    const float side = fill.method == FillMethod::Clockwise ? 1 : -1, end = fill.amount * 2 * kPi;
    // The direction in which the sweep moves at an angle, counted from the top. Points on this
    // side of a line through the centre have been passed by the sweep. A fill of 0.75 ends at one
    // and a half pi and takes two sectors: a half turn and a quarter turn.
    const auto onward = [&](float angle) { return Vec2{side * std::cos(angle), -std::sin(angle)}; };
    for (float from = 0; from < end; from += kPi) {
        const HalfPlane sector[]{{whole.center(), onward(from)}, {whole.center(), -onward(std::min(end, from + kPi))}};
        batch_.add(atlas_.texture(), part, uv, color, sector);
    }
}

void InterfacePainter::drawTexture(const Texture& texture, const Box& box, Color color) {
    Upload& upload = uploads_[&texture];
    upload.isUsed = true;
    // The pixels are uploaded only when the revision differs from the stored one, which starts at
    // 0. The exchange stores the new one in the same step.
    if (std::exchange(upload.revision, texture.revision()) != texture.revision()) {
        // The texture's own pixels have plain alpha and stay untouched; the copy is premultiplied
        // for the batch's blending. A channel of 200 at alpha 128 becomes 100.
        std::vector<Pixel> pixels(texture.pixels().begin(), texture.pixels().end());
        for (Pixel& pixel : pixels)
            for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
                *channel = static_cast<std::uint8_t>(*channel * pixel.a / 255);
        upload.texture.upload(texture.width(), texture.height(), pixels.data());
    }
    batch_.add(upload.texture, box, {{0, 0}, {1, 1}}, color);
}

void InterfacePainter::drawText(const TextLayout& text, Vec2 origin, Color color, float outline) {
    // All outlines come before all letters, so that no outline covers the letter before it. The
    // squared alpha fades them faster than the text: 0.5 gives 0.25.
    if (outline > 0) {
        const Color shade = Theme::get().color("outline").withAlpha(color.a * color.a);
        for (const TextLayout::Glyph& glyph : text.glyphs)
            addGlyph(glyph, text.fontSize, origin + glyph.pen, shade, outline);
    }
    for (const TextLayout::Glyph& glyph : text.glyphs)
        addGlyph(glyph, text.fontSize, origin + glyph.pen,
                 glyph.color ? glyph.color->withAlpha(glyph.color->a * color.a) : color, 0);
}

void InterfacePainter::addGlyph(const TextLayout::Glyph& glyph, float fontSize, Vec2 pen, Color color, float outline) {
    const Affine& transform = batch_.state().transform;
    // Letters well outside the clip are dropped before the atlas is asked, so hidden text takes no
    // room there. The margin covers glyphs that reach far from their pen.
    if (glyph.character == ' ' || !batch_.state().clip.grown(Vec2{2 * fontSize}).contains(transform(pen))) return;
    const float wanted = fontSize * density();
    font::GlyphRequest request{glyph.character, std::clamp(roundToInt(wanted), 4, kLargestGlyph)};
    // Rounded to eighths of a pixel, the step that the atlas's key can tell apart.
    request.spread = std::round(((glyph.bold ? kBoldSpread * fontSize : 0) + outline) * density() * 8) / 8;
    // At its own size a glyph sits on whole pixels; narrow letters keep the rest as a shift in their picture.
    const float unitsPerPixel = std::abs(wanted - static_cast<float>(request.size)) <= 0.5f
                                    ? 1 / density()
                                    : fontSize / static_cast<float>(request.size);
    Vec2 corner = snapped(pen);
    if (glyph.character < 0x80) {
        // The offset centres the four shifts on the pen's fraction. A pen at pixel 10.6 snaps to
        // 10 and takes quarter 2; one at 10.9 snaps to 11 and takes quarter 0.
        corner = snapped(pen - Vec2{0.375f / density(), 0});
        request.quarter = std::clamp(roundToInt((pen.x - corner.x) * density() * 4), 0, 3);
    }
    const InterfaceAtlas::Entry& entry = atlas_.glyph(request);
    // The drop is a whole number of pixels, so the outline stays on the grid; with no outline it
    // is 0.
    corner += (entry.bearing - Vec2{0, std::floor(outline * kOutlineDrop * density() + 0.25f)}) * unitsPerPixel;
    batch_.add(atlas_.texture(), {corner, corner + entry.size * unitsPerPixel}, entry.uv, color);
}

}  // namespace hw
