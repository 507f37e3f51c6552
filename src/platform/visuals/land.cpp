/*
 * Turns a plan into distances and heights that can be asked for at any point. The constructor
 * rounds the bands of its own copy of the plan and finds the bounds; after that nothing changes,
 * so the same point always gives the same answer. Heights build on siteAt, which measures the
 * distance to each kind of feature and roughens some edges with noise.
 */
#include "platform/visuals/land.hpp"

namespace hw {
namespace {

constexpr float kFarAway = 1000;
constexpr float kWaterLevel = -0.4f;
/// Cameras look north, so hills keep this much further from a field's south side, where they would hide it.
constexpr float kSouthernClearing = 16;

/// Cuts every corner twice, which leaves a curve between the same ends.
void curve(TerrainBand& band) {
    // Each pass replaces an inner corner by two points, a quarter of the way to either neighbour:
    // 3 points become 4, then 6. Two points or fewer stay as they are.
    for (int pass = 0; pass < 2 && band.points.count() > 2; ++pass) {
        List<Vec2> cut{band.points.front()};
        for (int i = 1; i + 1 < band.points.count(); ++i) {
            cut.push_back(lerp(band.points[i], band.points[i - 1], 0.25f));
            cut.push_back(lerp(band.points[i], band.points[i + 1], 0.25f));
        }
        cut.push_back(band.points.back());
        band.points = std::move(cut);
    }
}

float distanceTo(const TerrainField& field, Vec2 point) {
    const float round = field.cornerRadius();
    // A box shrunk by the corner radius, then grown by it again. With size 20 by 10 and radius 2,
    // a point 13 east of the middle gives beyond (5, -3), hence 5 + 0 - 2 = 3.
    const Vec2 beyond = glm::abs(point - field.at) - field.size / 2.f + round;
    return length(glm::max(beyond, 0.f)) + std::min(std::max(beyond.x, beyond.y), 0.f) - round;
}

float distanceTo(const TerrainBand& band, Vec2 point) {
    float nearestSquared = kFarAway * kFarAway;
    for (int i = 0; i < band.points.count(); ++i) {
        const Vec2 from = band.points[std::max(i - 1, 0)], step = band.points[i] - from;
        // The first round has a step of zero and measures to the first point itself, so a band of
        // one point is a disc; the 1e-6 avoids dividing zero by zero.
        const Vec2 away = point - from - step * clamp01(dot(point - from, step) / std::max(dot(step, step), 1e-6f));
        nearestSquared = std::min(nearestSquared, dot(away, away));
    }
    return std::sqrt(nearestSquared) - band.width / 2;
}

void lowerTo(float& nearest, float distance) {
    nearest = std::min(nearest, distance);
}

}  // namespace

Land::Land(const TerrainPlan& plan) : plan_(plan), lower_(INFINITY), upper_(-INFINITY) {
    std::ranges::for_each(plan_.paths, curve);
    std::ranges::for_each(plan_.waters, curve);
    for (const TerrainField& field : plan_.fields) {
        // Only fields widen the bounds. Without any they stay inverted, and a loop from lower to
        // upper doesn't run.
        lower_ = glm::min(lower_, field.at - field.size / 2.f - plan_.margin);
        upper_ = glm::max(upper_, field.at + field.size / 2.f + plan_.margin);
    }
}

float Land::noise(Vec2 point, float size, int layer) const {
    const Vec2 at = point / size + Vec2(plan_.seed % 97 * 7.31f + layer * 13.7f, layer * 5.3f);
    return (perlinNoise(at.x, at.y) - 0.5f) * 3;
}

float Land::fieldDistance(Vec2 point) const {
    float nearest = kFarAway;
    for (const TerrainField& field : plan_.fields) lowerTo(nearest, distanceTo(field, point));
    return nearest;
}

Land::Site Land::siteAt(Vec2 point) const {
    Site site{kFarAway, kFarAway, kFarAway, kFarAway};
    for (const TerrainField& field : plan_.fields) {
        const float distance = distanceTo(field, point);
        lowerTo(site.field, distance);
        if (field.surface == Surface::Dirt) lowerTo(site.dirt, distance);
        if (field.surface == Surface::Paved) lowerTo(site.paving, distance);
    }
    for (const TerrainBand& path : plan_.paths) lowerTo(path.paved ? site.paving : site.dirt, distanceTo(path, point));
    for (const TerrainBand& water : plan_.waters) lowerTo(site.water, distanceTo(water, point));

    constexpr float kNearEdge = 8;
    // Only dirt and water get ragged edges; fields and paving keep their exact outline.
    if (std::abs(site.dirt) < kNearEdge) site.dirt += noise(point, 4.5f, 0) * 0.6f;
    if (std::abs(site.water) < kNearEdge) site.water += noise(point, 7, 1);
    return site;
}

float Land::heightAt(Vec2 point) const {
    const Site site = siteAt(point);
    const float bed = kWaterLevel * (1 - glm::smoothstep(0.f, 1.5f, site.water));
    // Looking 16 units north brings a field nearer for points south of it: 18 south counts as 2,
    // which stays flat, while 18 north stays 18.
    const float clear = std::min(
        {site.field, fieldDistance(point + Vec2(0, kSouthernClearing)), site.road() * 1.5f, site.water * 1.5f});
    constexpr float kFoot = 4, kCrest = 30, kRim = 75;
    // Leaving out the bed beyond here makes no step: clear above 4 means water is over 2.6 units
    // away, and the bed has reached zero by 1.5.
    if (clear <= kFoot) return bed;
    const float hills = glm::smoothstep(kFoot, kCrest, clear) * (0.7f + 0.6f * noise(point, 26, 2));
    const float rim = glm::smoothstep(kCrest, kRim, clear) * (1.6f + noise(point, 34, 3));
    return plan_.biome->hills * std::max(hills + rim, 0.f);
}

}  // namespace hw
