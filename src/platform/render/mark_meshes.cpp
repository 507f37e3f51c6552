/*
 * Builds the triangles for ground marks and for lines that face the viewer. `addDecal` lays a
 * shape out with a DecalPen, whose `disc`, `ring` and `box` are made of arcs, strokes and quads,
 * with `at` turning each flat point into a coloured vertex in the world. `addLine` takes a
 * cross-section of strands and sweeps it along the points. Both append to the caller's list and
 * keep nothing between calls.
 */
#include "platform/render/mark_meshes.hpp"

#include "platform/visuals/decal.hpp"
#include "platform/visuals/line.hpp"
#include "platform/visuals/terrain.hpp"

namespace hw {
namespace {

constexpr float kDecalLift = 0.08f;
constexpr float kOutlineWidth = 0.16f;
// A full circle takes 48 segments.
constexpr float kDegreesPerSegment = 7.5f;

// Colour and cover are scaled separately. With a cover below the strength, more of the background
// remains than in plain blending, which makes the colour glow.
Packed premultiplied(Vec3 color, float strength, float cover) {
    return pack({glm::clamp(color, 0.f, 1.f) * strength, cover});
}

/// Lays flat shapes out in the space of one decal, where y is forward.
class DecalPen {
public:
    DecalPen(const Decal& decal, Triangles& triangles)
        : origin_(withY(decal.position(), Terrain::groundHeight(decal.position()) + kDecalLift)),
          across_(fromYaw(yawOf(decal.object().forward())) * kRight),
          scale_(decal.object().worldScale().x, decal.object().worldScale().z),
          color_(decal.color),
          triangles_(triangles) {}

    void disc(float radius, float angle) {
        // The rim lies inside the radius. On a disc smaller than the rim, the inner part shrinks
        // to nothing.
        const float inside = std::max(radius - outline(), 0.f);
        arc(0, inside, angle, kFaint, kStrong);
        arc(inside, radius, angle, 1, 1);
        if (angle >= 360) return;
        // A fan also needs its two straight sides, from the tip to the inner edge of the rim. A
        // full circle has none.
        for (const float side : {-angle / 2, angle / 2}) stroke({0, 0}, heading(side) * inside);
    }

    void ring(float radius, float thickness) { arc(std::max(radius - thickness, 0.f), radius, 360, 1, 1); }

    void box(Vec2 size) {
        // The box starts at the decal's position and reaches forward by `size.y`; it is centred
        // only sideways. Its fill grows stronger towards the far end.
        const std::array<Vec2, 4> corners{
            {{-size.x / 2, 0}, {size.x / 2, 0}, {size.x / 2, size.y}, {-size.x / 2, size.y}}};
        addQuad(triangles_, at(corners[0], kFaint), at(corners[1], kFaint), at(corners[2], kStrong),
                at(corners[3], kStrong));
        for (int i = 0; i < 4; ++i) stroke(corners[i], corners[(i + 1) % 4]);
    }

private:
    static constexpr float kFaint = 0.25f, kStrong = 0.58f;

    static Vec2 heading(float degrees) {
        // 0 degrees is forward, (0, 1), and 90 degrees is (1, 0), along `across_`.
        return {std::sin(degrees * kDegreesToRadians), std::cos(degrees * kDegreesToRadians)};
    }

    // `at` multiplies by the scale, so the width is divided by it here: at a scale of 2 it is
    // 0.08, which comes out as 0.16 in the world. The lower bound prevents a division by zero.
    float outline() const { return kOutlineWidth / std::max(std::abs(scale_.x), 0.01f); }

    DrawVertex at(Vec2 point, float cover) const {
        const Vec2 scaled = point * scale_;
        const float alpha = cover * clamp01(color_.a);
        return {origin_ + across_ * scaled.x + cross(across_, kUp) * scaled.y,
                premultiplied(rgb(color_), alpha, alpha)};
    }

    void arc(float inner, float outer, float angle, float innerCover, float outerCover) {
        // An arc of 90 degrees gets 12 segments, and a very narrow one still gets one. The arc is
        // centred on forward, so half of it lies to either side.
        const int segments = std::max(toInt(angle / kDegreesPerSegment), 1);
        for (int i = 0; i < segments; ++i) {
            const Vec2 from = heading(angle * i / segments - angle / 2);
            const Vec2 to = heading(angle * (i + 1) / segments - angle / 2);
            addQuad(triangles_, at(from * inner, innerCover), at(from * outer, outerCover), at(to * outer, outerCover),
                    at(to * inner, innerCover));
        }
    }

    void stroke(Vec2 from, Vec2 to) {
        // Both ends reach half a width further, so that strokes meeting at a corner fill it.
        const Vec2 along = normalized(to - from) * (outline() / 2), side{along.y, -along.x};
        addQuad(triangles_, at(from - along - side, 1), at(from - along + side, 1), at(to + along + side, 1),
                at(to + along - side, 1));
    }

    Vec3 origin_, across_;
    Vec2 scale_;
    Color color_;
    Triangles& triangles_;
};

/// The colour of a line at one place across it, in half widths from its middle.
struct Strand {
    float offset;
    Packed color;
};

std::vector<Strand> strandsOf(const Line& line) {
    const Vec3 color = rgb(line.color);
    const float alpha = clamp01(line.color.a);
    if (!line.glows) return {{-1, premultiplied(color, alpha, alpha)}, {1, premultiplied(color, alpha, alpha)}};
    const Packed halo = premultiplied(color, alpha, alpha * 0.7f), core = premultiplied(Vec3(1), alpha, alpha);
    // Offsets must ascend, as `addLine` joins each strand to the next. A glow fades from a white
    // core through the colour to nothing at one and a half times the line's half width.
    return {{-1.5f, 0}, {-0.5f, halo}, {0, core}, {0.5f, halo}, {1.5f, 0}};
}

}  // namespace

void addDecal(const Decal& decal, Triangles& triangles) {
    DecalPen pen(decal, triangles);
    switch (decal.shape) {
        case DecalShape::Disc: return pen.disc(decal.radius, 360);
        case DecalShape::Ring: return pen.ring(decal.radius, decal.thickness);
        // At 360 degrees or more a fan becomes a plain disc, without sides.
        case DecalShape::Fan: return pen.disc(decal.radius, std::min(decal.angle, 360.f));
        case DecalShape::Box: return pen.box(decal.size);
    }
}

void addLine(const Line& line, Vec3 eye, Triangles& triangles) {
    const int last = line.points.count() - 1;
    const auto point = [&](int index) {
        // The index is clamped so that `side` can ask for neighbours beyond the ends, where the
        // direction then comes from the single adjoining segment.
        const Vec3 authored = line.points[std::clamp(index, 0, last)];
        return line.local ? line.object().toWorld(authored) : authored;
    };
    const auto side = [&](int index) {
        // At right angles to both the line and the view, so the ribbon turns its flat side to the
        // eye. It depends on the point alone, so two segments share the same edge where they meet.
        return normalized(cross(point(index + 1) - point(index - 1), eye - point(index))) * (line.width / 2);
    };
    const std::vector<Strand> strands = strandsOf(line);
    // With no points or just one, the loop does not run and nothing is added.
    for (int i = 0; i < last; ++i) {
        const Vec3 from = point(i), to = point(i + 1), fromSide = side(i), toSide = side(i + 1);
        for (std::size_t k = 1; k < strands.size(); ++k) {
            const Strand &a = strands[k - 1], &b = strands[k];
            addQuad(triangles, {from + fromSide * a.offset, a.color}, {from + fromSide * b.offset, b.color},
                    {to + toSide * b.offset, b.color}, {to + toSide * a.offset, a.color});
        }
    }
}

}  // namespace hw
