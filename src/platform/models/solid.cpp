/*
 * Builds the triangles of a part from the one shape key it carries. Most builders describe a stack
 * of rings, which loft skins into bands and caps; disc and sheet lay fans directly. Rings must
 * follow one another from bottom to top and turn the same way, or faces would point inward.
 * Deformations common to all shapes come last, on the finished points.
 */
#include "platform/models/solid.hpp"

#include "platform/animation/definition.hpp"

namespace hw {
namespace {

/// A cross-section that runs from +z toward +x seen from above; a single point closes the shape.
using Ring = std::vector<Vec3>;

int sidesOf(const Definition& part, int fallback) {
    const int sides = toInt(part["sides"].number(static_cast<float>(fallback)));
    if (sides < 3 || sides > 64) part["sides"].fail("expected 3 to 64");
    return sides;
}

/// Starts half a side round, so that a flat side faces forward.
Ring circle(float radius, float y, int sides) {
    if (radius <= 0) return {{0, y, 0}};
    Ring ring;
    for (int side = 0; side < sides; ++side) {
        const float angle = 2 * kPi * (side + 0.5f) / sides;
        ring.emplace_back(std::sin(angle) * radius, y, std::cos(angle) * radius);
    }
    return ring;
}

// Gives four corners, or eight points when cut, each corner then being replaced by two points set
// back by the cut. Both forms turn the way a Ring must.
Ring rectangle(Vec2 half, float y, float cut) {
    const float x = half.x, z = half.y;
    if (cut <= 0) return {{x, y, z}, {x, y, -z}, {-x, y, -z}, {-x, y, z}};
    return {{x - cut, y, z},  {x, y, z - cut},  {x, y, cut - z},  {x - cut, y, -z},
            {cut - x, y, -z}, {-x, y, cut - z}, {-x, y, z - cut}, {cut - x, y, z}};
}

// Joins the points to the first one, which makes two triangles fewer than there are points: four
// for a ring of six, none for a single point. Reversing flips the side that the fan faces.
void addFan(Solid& solid, int first, int count, bool reversed, int band = 0) {
    for (int i = first + 1; i + 1 < first + count; ++i) {
        solid.triangles.push_back({{first, reversed ? i + 1 : i, reversed ? i : i + 1}, band});
    }
}

/// Skins a stack of rings and caps the ends that the part does not leave "open".
Solid loft(const std::vector<Ring>& rings, const Definition& part) {
    if (rings.size() < 2) part.fail("an outline needs two points or more");
    Solid solid;
    int below = 0, belowCount = 0, band = -1;
    for (const Ring& ring : rings) {
        const int above = static_cast<int>(solid.points.size()), count = static_cast<int>(ring.size());
        solid.points.insert(solid.points.end(), ring.begin(), ring.end());
        // The first ring has nothing below it, so band is still -1 and no skin is laid. The modulo
        // lets a single point pair with a ring of any size; the triangles that would collapse
        // there are dropped, so a tip over six sides gets six triangles and not twelve.
        for (int i = 0; band >= 0 && i < std::max(count, belowCount); ++i) {
            const int a = below + i % belowCount, b = below + (i + 1) % belowCount;
            const int c = above + (i + 1) % count, d = above + i % count;
            if (a != b) solid.triangles.push_back({{a, b, c}, band});
            if (c != d) solid.triangles.push_back({{a, c, d}, band});
        }
        below = above;
        belowCount = count;
        ++band;
    }
    const Definition open = part["open"];
    const std::string end = open.json().isString() ? open.text() : open.flag() ? "both" : "none";
    if (end != "top" && end != "bottom" && end != "both" && end != "none")
        open.fail("expected true, \"top\" or \"bottom\"");
    // The bottom cap is reversed to face down. Each cap takes the band of the skin beside it: with
    // three rings band ends at 2, and the top cap gets 1.
    if (end == "none" || end == "top") addFan(solid, 0, static_cast<int>(rings.front().size()), true);
    if (end == "none" || end == "bottom") addFan(solid, below, belowCount, false, band - 1);
    return solid;
}

Solid box(const Definition& size, const Definition& part) {
    const Vec3 half = size.vec3() / 2.f;
    const Vec2 foot{half.x, half.z}, top = foot * part["taper"].vec2(Vec2(1));
    const float bevel = part["bevel"].number();
    if (bevel <= 0) return loft({rectangle(foot, -half.y, 0), rectangle(top, half.y, 0)}, part);
    // Each ring has a cut above zero and so eight points, which lets them pair up corner for
    // corner. With a half height of 1 and a bevel of 0.1 they lie at -1, -0.9, 0.9 and 1.
    return loft({rectangle(foot - bevel, -half.y, bevel / 2), rectangle(foot, bevel - half.y, bevel),
                 rectangle(top, half.y - bevel, bevel), rectangle(top - bevel, half.y, bevel / 2)},
                part);
}

/// A roof whose ridge runs along z; "skew" makes a ramp of it.
Solid wedge(const Definition& size, const Definition& part) {
    const Vec3 half = size.vec3() / 2.f;
    const Vec2 foot{half.x, half.z};
    // Multiplying x by zero brings the four top points together in pairs at the ends of the ridge.
    // Only the second number of the taper has an effect, on the ridge's length.
    return loft({rectangle(foot, -half.y, 0), rectangle(foot * part["taper"].vec2(Vec2(1)) * Vec2(0, 1), half.y, 0)},
                part);
}

Solid tapered(const Definition& size, const Definition& part, float taper) {
    const Vec2 measures = size.vec2();
    const int sides = sidesOf(part, 6);
    // The size is a radius and a height centred on the origin: 0.5 and 2 with a taper of 0.5 run
    // from radius 0.5 at y = -1 to 0.25 at y = 1.
    return loft({circle(measures.x, -measures.y / 2, sides), circle(measures.x * taper, measures.y / 2, sides)}, part);
}

Solid cone(const Definition& size, const Definition& part) {
    return tapered(size, part, 0);
}

Solid cylinder(const Definition& size, const Definition& part) {
    return tapered(size, part, part["taper"].number(1));
}

Solid sphere(const Definition& radii, const Definition& part) {
    const int sides = sidesOf(part, 6), bands = toInt(part["bands"].number(static_cast<float>(sides / 2 + 1)));
    std::vector<Ring> rings;
    for (int band = 0; band <= bands; ++band) {
        const float angle = kPi * band / bands;
        // Rounding can keep the sine of pi from being exactly zero, so the last radius is set
        // outright to get a single closing point.
        rings.push_back(circle(band == bands ? 0 : std::sin(angle), -std::cos(angle), sides));
    }
    Solid solid = loft(rings, part);
    const Vec3 scale = radii.vec3();
    // The rings form a unit sphere, which is stretched here so that each axis can have its own
    // radius.
    for (Vec3& point : solid.points) point *= scale;
    return solid;
}

Solid lathe(const Definition& outline, const Definition& part) {
    std::vector<Ring> rings;
    for (const Definition& point : outline.items())
        rings.push_back(circle(point.vec2().x, point.vec2().y, sidesOf(part, 6)));
    // An outline may be written from either end.
    if (rings.size() > 1 && rings.front()[0].y > rings.back()[0].y) std::ranges::reverse(rings);
    return loft(rings, part);
}

Solid tube(const Definition& path, const Definition& part) {
    std::vector<Vec4> knots;
    for (const Definition& knot : path.items()) {
        const auto values = knot.numbers(4, 4);
        knots.emplace_back(values[0], values[1], values[2], values[3]);
    }
    std::vector<Ring> rings;
    Quat frame = kNoRotation;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        // At either end the knot stands in for its missing neighbour; between them the ring leans
        // halfway between the two adjoining stretches.
        const Vec3 here(knots[i]), before(knots[i == 0 ? 0 : i - 1]), after(knots[std::min(i + 1, knots.size() - 1)]);
        // Turning the last frame by the least amount keeps the tube from twisting.
        frame = Quat(frame * kUp, normalized(normalized(here - before) + normalized(after - here))) * frame;
        rings.push_back(circle(knots[i].w, 0, sidesOf(part, 4)));
        // The ring was made flat about the origin, so it is turned to the path and then moved to
        // its knot.
        for (Vec3& point : rings.back()) point = here + frame * point;
    }
    return loft(rings, part);
}

/// An outline in x and y, made thick along z; with "ridge" it is thick only in the middle, like a blade.
Solid plate(const Definition& outline, const Definition& part) {
    Ring ring;
    for (const Definition& point : outline.items()) ring.emplace_back(point.vec2(), 0);
    if (ring.size() < 3) outline.fail("expected three points or more");
    Vec3 middle{};
    float area = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        middle += ring[i] / static_cast<float>(ring.size());
        // The sum is twice the signed area, negative for an outline that runs clockwise seen from
        // +z. Such an outline is reversed so that its faces point outward; the first point keeps
        // its place, as the caps fan out from it.
        area += cross(ring[i], ring[(i + 1) % ring.size()]).z;
    }
    if (area < 0) std::reverse(ring.begin() + 1, ring.end());
    const Vec3 half{0, 0, part["depth"].number(0.05f) / 2};
    // Two single points close the outline from both sides, so the thickness falls from the full
    // depth in the middle to nothing at the rim.
    if (part["ridge"].flag()) return loft({{middle - half}, ring, {middle + half}}, part);
    Ring back = ring;
    for (Vec3& point : back) point -= half;
    for (Vec3& point : ring) point += half;
    return loft({back, ring}, part);
}

/// One-sided and facing +z, for eyes and markings.
Solid disc(const Definition& radii, const Definition& part) {
    Solid solid;
    const int sides = sidesOf(part, 6);
    // The circle lies in x and z. Taking -z as y stands it up with its corners anticlockwise seen
    // from +z, which is the side it must face.
    for (const Vec3& point : circle(1, 0, sides)) solid.points.emplace_back(Vec2(point.x, -point.z) * radii.vec2(), 0);
    addFan(solid, 0, sides, false);
    return solid;
}

/// A two-sided fan about its first point, for wings, ears and cloth.
Solid sheet(const Definition& corners, const Definition&) {
    Solid solid;
    for (const Definition& corner : corners.items()) solid.points.push_back(corner.vec3());
    for (bool reversed : {false, true}) addFan(solid, 0, static_cast<int>(solid.points.size()), reversed);
    return solid;
}

/// Applies "skew", "rough" and "stand".
void deform(Solid& solid, const Definition& part) {
    // These are copies, so moving the points below does not shift the bounds. There must be at
    // least one point.
    const auto [lowest, highest] = std::ranges::minmax(solid.points, {}, [](const Vec3& point) { return point.y; });
    const Vec2 skew = part["skew"].vec2();
    const float rough = part["rough"].number(), lift = part["stand"].flag() ? -lowest.y : 0;
    for (Vec3& point : solid.points) {
        // A pseudo-random number drawn from the position alone: points that coincide get the same
        // scatter, and seams stay closed. A rough of 0.1 scales points by 0.9 to 1.1.
        const float scatter = std::sin(dot(point, Vec3(127.1f, 311.7f, 74.7f))) * 43.7585f;
        point += Vec3(skew.x, 0, skew.y) * inverseLerp(lowest.y, highest.y, point.y);
        point = raised(point * (1 + rough * (2 * (scatter - std::floor(scatter)) - 1)), lift);
    }
}

}  // namespace

Solid buildSolid(const Definition& part) {
    using Builder = Solid (*)(const Definition&, const Definition&);
    static constexpr std::pair<std::string_view, Builder> kBuilders[] = {
        {"box", box},     {"wedge", wedge}, {"cone", cone},   {"cylinder", cylinder}, {"sphere", sphere},
        {"lathe", lathe}, {"tube", tube},   {"plate", plate}, {"disc", disc},         {"sheet", sheet}};
    Solid solid;
    for (const auto& [name, build] : kBuilders) {
        if (!part.json().has(name)) continue;
        if (!solid.points.empty()) part.fail("a part has only one shape");
        solid = build(part[name], part);
    }
    // Also catches a shape with too few points, such as a sheet of two corners, before deform
    // looks for the lowest point.
    if (solid.triangles.empty()) part.fail("a part needs a shape");
    deform(solid, part);
    return solid;
}

}  // namespace hw
