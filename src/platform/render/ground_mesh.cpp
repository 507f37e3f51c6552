/*
 * Builds the ground as coloured triangles, with borders between water, paving, dirt and grass that
 * cut through the cells. Corners are sampled from the land once per grid node, and each cell
 * becomes two triangles. Each triangle is passed through an ordered list of bands; a band cuts off
 * its share and leaves the rest to those after it. Random choices are seeded from the cell or node
 * alone, so the result does not depend on which stretch of ground is built.
 */
#include "platform/render/ground_mesh.hpp"

#include "platform/visuals/land.hpp"

namespace hw {
namespace {

/// A point of the ground with its distances to the features, all of which vary evenly along an edge.
struct Corner {
    Vec3 position;
    float water, paving, dirt, patch, wild;
};

Corner between(const Corner& a, const Corner& b, float t) {
    return {lerp(a.position, b.position, t), lerp(a.water, b.water, t), lerp(a.paving, b.paving, t),
            lerp(a.dirt, b.dirt, t),         lerp(a.patch, b.patch, t), lerp(a.wild, b.wild, t)};
}

using Polygon = std::vector<Corner>;

/// One colour of ground: wherever `distance` is below `limit` and no earlier band lies.
struct Band {
    // Picks which of a corner's distances the band compares with its limit.
    float Corner::*distance;
    float limit;
    Color color;
    bool isWater = false;
    bool isGrass = false;
};

/// Cuts the part that belongs to the band off the polygon.
Polygon cutOff(Polygon& polygon, const Band& band) {
    const auto depth = [&](const Corner& corner) { return corner.*band.distance - band.limit; };
    // A band that misses the polygon leaves it untouched. This also covers a polygon that earlier
    // bands have used up, as it has no corners left.
    if (std::ranges::none_of(polygon, [&](const Corner& corner) { return depth(corner) < 0; })) return {};
    Polygon inside, outside;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Corner &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
        (depth(a) < 0 ? inside : outside).push_back(a);
        if ((depth(a) < 0) == (depth(b) < 0)) continue;
        // Depths of -1 and 3 cross zero at -1 / (-1 - 3) = 0.25 of the way from a to b. The new
        // corner goes into both parts, so they meet exactly. The infinite limit of the last band
        // never gets here, since it puts all corners inside.
        inside.push_back(between(a, b, depth(a) / (depth(a) - depth(b))));
        outside.push_back(inside.back());
    }
    polygon = std::move(outside);
    return inside;
}

RandomSource randomOf(glm::ivec2 cell, int use) {
    // The cell's x fills the upper 32 bits, and y * 4 leaves room for uses 0 to 3: 0 moves
    // corners, 1 shapes flagstones and 2 serves the cell's triangles. A new purpose needs its own
    // number, or it repeats another's random sequence.
    return RandomSource(std::uint64_t(std::uint32_t(cell.x)) << 32 ^ std::uint32_t(cell.y * 4 + use));
}

// The order of the bands matters, since the first match wins. Water at -0.2 is not below -2.2 or
// -0.35 but is below 0, so it becomes foam. The last limit is infinite and takes whatever is left.
class GroundBuilder {
public:
    GroundBuilder(const Land& land, Triangles& triangles)
        : land_(land),
          biome_(*land.plan().biome),
          bands_{{&Corner::water, -2.2f, biome_.depths, true},
                 {&Corner::water, -0.35f, biome_.shallows, true},
                 {&Corner::water, 0, biome_.foam, true},
                 {&Corner::water, 1.2f, biome_.shore},
                 {&Corner::paving, 0.2f, biome_.paving * Color{0.78f, 0.77f, 0.78f}},
                 {&Corner::dirt, 0, biome_.path},
                 {&Corner::dirt, 0.55f, biome_.verge},
                 {&Corner::patch, -0.22f, biome_.patch, false, true},
                 {&Corner::patch, INFINITY, biome_.ground, false, true}},
          triangles_(triangles) {}

    Corner cornerAt(glm::ivec2 node) const {
        const Vec2 point = (Vec2(node) + randomOf(node, 0).insideUnitCircle() * 0.3f) * kGroundCell;
        // The shift is at most 0.3 of a cell, 0.6 units, so neighbouring corners cannot trade
        // places. It depends only on the node, which lets separately built stretches share the
        // same border.
        const Land::Site site = land_.siteAt(point);
        const float wild = glm::smoothstep(-3.f, 9.f, site.field) * 0.8f + land_.noise(point, 21, 5) * 0.3f;
        const float patch = land_.noise(point, 11, 4) + land_.noise(point, 4, 6) * 0.3f;
        return {{point.x, land_.heightAt(point), point.y}, site.water, site.paving, site.dirt, patch, wild};
    }

    void addTriangle(Polygon rest, float brightness) {
        // Taken from the whole triangle before it is cut, so all its pieces are shaded as one flat
        // face.
        const Vec3 normal = normalized(cross(rest[1].position - rest[0].position, rest[2].position - rest[0].position));
        for (const Band& band : bands_) {
            const Polygon part = cutOff(rest, band);
            // Cutting a triangle along straight lines leaves convex parts, so a fan from the first
            // corner covers them: 5 corners give 3 triangles, and an empty part gives none.
            for (std::size_t i = 2; i < part.size(); ++i) {
                for (const Corner& corner : {part[0], part[i - 1], part[i]})
                    addVertex(corner, band, normal, brightness);
            }
        }
    }

    /// Flagstones lie in staggered rows on the darker bed that the paving's band leaves.
    void addFlagstone(glm::ivec2 cell) {
        // Even rows sit at 0.75 of the cell and odd ones at 0.25: cell (0, 0) has its middle at
        // (1.5, 1) and cell (0, 1) at (0.5, 3).
        const Vec2 middle = (Vec2(cell) + Vec2(cell.y % 2 ? 0.25f : 0.75f, 0.5f)) * kGroundCell;
        const Land::Site site = land_.siteAt(middle);
        // Distances are negative inside a feature, so a stone needs its middle at least 0.4 within
        // the paving.
        if (site.paving > -0.4f || site.water < 2.4f) return;
        RandomSource random = randomOf(cell, 1);
        const Packed color = pack({rgb(biome_.paving) * random.range(0.92f, 1.04f), 1});
        const auto corner = [&](float x, float z) {
            // Half a side is 0.92, which leaves a gap of 0.16 between stones in a row. A shift of
            // up to 0.08 per corner can close it but not make them overlap.
            const Vec2 at = middle + Vec2(x, z) * (kGroundCell * 0.46f) + random.insideUnitCircle() * 0.08f;
            return DrawVertex{{at.x, 0.02f, at.y}, color, packSurface(kUp, false)};
        };
        const std::array corners{corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)};
        addQuad(triangles_, corners[0], corners[1], corners[2], corners[3]);
    }

private:
    void addVertex(const Corner& corner, const Band& band, Vec3 normal, float brightness) {
        constexpr float kShimmer = 0.05f;
        Color color = band.color;
        if (band.isGrass) {
            // 0 from a normal.y of 0.8 upwards, about 37 degrees of slope, and 1 from 0.68 down,
            // about 47 degrees, where the cliff colour has fully replaced the grass.
            const float steepness = 1 - glm::smoothstep(0.68f, 0.8f, normal.y);
            color = lerp(lerp(color, biome_.wild, corner.wild), biome_.cliff, steepness);
        }
        triangles_.push_back({corner.position, pack({rgb(color) * brightness, 1}),
                              packSurface(band.isWater ? kUp : normal, band.isWater && biome_.waterGlows),
                              pack({0, 0, 0, band.isWater ? kShimmer : 0})});
    }

    const Land& land_;
    // Must stay declared before bands_, whose initializer reads colours from it.
    const Biome& biome_;
    std::vector<Band> bands_;
    Triangles& triangles_;
};

}  // namespace

void addGround(const Land& land, glm::ivec2 first, glm::ivec2 last, Triangles& triangles) {
    GroundBuilder builder(land, triangles);
    // Counts corners, one more than cells. With 17 columns, cell (3, 2) from the start has its
    // south corner at 2 * 17 + 3 = 37 and its north one at 54.
    const int columns = last.x - first.x + 1;
    std::vector<Corner> corners;
    for (int z = first.y; z <= last.y; ++z) {
        for (int x = first.x; x <= last.x; ++x) corners.push_back(builder.cornerAt({x, z}));
    }
    for (int z = first.y; z < last.y; ++z) {
        for (int x = first.x; x < last.x; ++x) {
            const Corner* south = &corners[(z - first.y) * columns + x - first.x];
            const Corner* north = south + columns;
            RandomSource random = randomOf({x, z}, 2);
            std::array quad{south[0], north[0], north[1], south[1]};
            // Starting one corner later swaps the diagonal that splits the cell but keeps the
            // winding, so level ground still gets normals that point up.
            if (random.percent(50)) std::ranges::rotate(quad, quad.begin() + 1);
            builder.addTriangle({quad[0], quad[1], quad[2]}, random.range(0.975f, 1.02f));
            builder.addTriangle({quad[0], quad[2], quad[3]}, random.range(0.975f, 1.02f));
            builder.addFlagstone({x, z});
        }
    }
}

}  // namespace hw
