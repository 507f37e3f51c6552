/*
 * Paints the sprite atlas pixel by pixel. `paintParticleAtlas` finds the cell that a pixel lies
 * in, maps the pixel to the square of that cell's sprite and calls the matching entry of
 * `kPainters`. The painters depend on nothing but the position and build their shapes mostly from
 * `edge`, multiplying masks to intersect them and taking the maximum to join them. `atlasCell`
 * finds sprites by the same numbering, so the enum, the table and the layout must change together.
 */
#include "platform/particles/particle_atlas.hpp"

#include "platform/particles/particle_drawing.hpp"

// Each sprite is a formula over the square from -1 to 1, with y towards its tip or its direction of flight.
namespace hw {
namespace {

// `alpha` is coverage and `shade` the brightness of the grey. Painters may go past 1, as `patch`
// can, because both are clamped when written.
struct Texel {
    float alpha = 0;
    float shade = 1;
};

/// 1 up to `solid`, easing to 0 at `clear`, whichever of the two is larger.
float edge(float value, float solid, float clear) {
    // The signs cancel when `solid` is below `clear`, so one formula serves both directions.
    // `edge(-0.5, 0, -1)` has t = 0.5 and gives 0.5. The two bounds must differ, or this divides
    // by zero.
    const float t = clamp01((value - clear) / (solid - clear));
    return t * t * (3 - 2 * t);
}

float line(float offset, float halfWidth) {
    return edge(std::abs(offset), halfWidth * 0.5f, halfWidth * 1.3f);
}

// The swapped arguments put 0 at the tip and a quarter turn at +x. The value jumps from pi to -pi
// at the bottom, so patterns made from it need a whole number of waves to join there; `smoke` gets
// by with 2.5 because it takes the absolute value.
float bearing(Vec2 p) {
    return std::atan2(p.x, p.y);
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    return distance(p, lerp(a, b, dot(p - a, b - a) / dot(b - a, b - a)));
}

Texel glow(Vec2 p) {
    return {std::pow(edge(length(p), 0, 1), 1.4f)};
}

Texel dotSprite(Vec2 p) {
    return {edge(length(p), 0.8f, 0.92f), 0.7f + 0.3f * edge(distance(p, Vec2(-0.25f, 0.3f)), 0.3f, 1)};
}

Texel streak(Vec2 p) {
    // A round cap above 0.5 and a straight taper below it, both of width 1 where they meet. The
    // width is 0 at either end, where the 0.001 below keeps the bounds of `edge` apart.
    const float width = p.y > 0.5f ? std::sqrt(clamp01(1 - (p.y - 0.5f) * (p.y - 0.5f) * 4)) : (p.y + 1) / 1.5f;
    return {edge(std::abs(p.x), width * 0.4f, width + 0.001f) * edge(p.y, 0, -1)};
}

Texel star(Vec2 p) {
    // A power below 1 bends the outline inwards: on the axes it reaches the border, but on the
    // diagonals it is clear from about 0.29 on each axis.
    const float spikes = std::pow(std::abs(p.x), 0.55f) + std::pow(std::abs(p.y), 0.55f);
    return {std::max(edge(spikes, 0.8f, 1.02f), 0.6f * edge(length(p), 0, 0.7f))};
}

Texel ring(Vec2 p) {
    const float r = length(p);
    return {edge(r, 0.93f, 0.99f) * (0.55f * edge(r, 0.88f, 0.83f) + 0.45f * edge(r, 0.9f, 0.55f))};
}

Texel smoke(Vec2 p) {
    const float lobes = 0.8f + 0.16f * std::abs(std::sin(bearing(p) * 2.5f));
    return {edge(length(p), lobes * 0.6f, lobes), 0.72f + 0.28f * edge(distance(p, Vec2(-0.2f, 0.3f)), 0.2f, 0.9f)};
}

Texel flame(Vec2 p) {
    const float rise = clamp01((p.y + 0.35f) / 1.33f);
    const float x = p.x - 0.16f * std::sin(rise * 5) * rise;
    // Both branches give |x| at y = -0.35, so the round base joins the body without a seam. At the
    // top, `rise` is 1 and the added 0.62 equals the clear bound below, which closes the flame to
    // a point.
    const float r = p.y < -0.35f ? length(Vec2(x, p.y + 0.35f)) : std::abs(x) + 0.62f * std::pow(rise, 1.5f);
    const float tongues = 0.14f * rise * std::abs(std::sin(x * 9 + rise * 3));
    return {edge(r + tongues, 0.38f, 0.62f) * edge(p.y, -0.5f, -1)};
}

Texel arc(Vec2 p) {
    // 1 at a bearing of 0.25 and 0 from 1.75 radians away, so the crescent's inner rim moves out
    // to its outer one at the ends.
    const float thickness = edge(std::abs(bearing(p) - 0.25f), 0, 1.75f);
    const float r = length(p);
    return {edge(r, 0.93f, 0.98f) * edge(r, 0.95f - 0.14f * thickness, 0.94f - 0.55f * thickness) *
            clamp01(thickness * 4)};
}

Texel patch(Vec2 p) {
    const float rim = 0.9f + 0.04f * std::sin(bearing(p) * 7) + 0.04f * std::sin(bearing(p) * 4 + 1);
    return {edge(length(p), rim - 0.16f, rim), 0.55f + 0.6f * perlinNoise(p.x * 3.5f + 9, p.y * 3.5f + 9)};
}

Texel rune(Vec2 p) {
    constexpr int kPoints = 7;
    const auto point = [](int i) {
        return 0.76f * Vec2(std::sin(i * 2 * kPi / kPoints), std::cos(i * 2 * kPi / kPoints));
    };
    const float r = length(p);
    float alpha = std::max({line(r - 0.94f, 0.035f), line(r - 0.76f, 0.02f), 0.15f * edge(r, 0.92f, 0.96f)});
    alpha = std::max(alpha, line(r - 0.85f, 0.035f) * edge(std::sin(bearing(p) * 2 * kPoints), 0.4f, 0.1f));
    // Joining each point to the next but one draws a seven-pointed star. Indices past 6 need no
    // wrapping, since sine and cosine repeat after a full turn.
    for (int i = 0; i < kPoints; ++i)
        alpha = std::max(alpha, line(distanceToSegment(p, point(i), point(i + 2)), 0.02f));
    return {alpha};
}

Texel crossSprite(Vec2 p) {
    const Vec2 q = glm::abs(p);
    return {edge(std::min(q.x, q.y), 0.22f, 0.3f) * edge(std::max(q.x, q.y), 0.74f, 0.82f)};
}

Texel shard(Vec2 p) {
    constexpr float kWaist = -0.45f;
    // 0 at the waist and 1 at either tip, though the lower part is shorter.
    const float along = p.y > kWaist ? (p.y - kWaist) / (1 - kWaist) : (kWaist - p.y) / (1 + kWaist);
    return {edge(std::abs(p.x) / 0.8f + along, 0.92f, 1), (p.x < 0 ? 1 : 0.72f) * (p.y > kWaist ? 1 : 0.8f)};
}

Texel lightning(Vec2 p) {
    constexpr Vec2 kBends[] = {{0, -1},         {0.3f, -0.72f}, {-0.3f, -0.5f}, {0.4f, -0.12f},
                               {-0.35f, 0.12f}, {0.25f, 0.5f},  {-0.25f, 0.7f}, {0.1f, 1}};
    constexpr Vec2 kAspect(1, 3);  // It is drawn about this much taller than wide.
    float nearest = 2;
    for (std::size_t i = 1; i < std::size(kBends); ++i) {
        // Points and bends are stretched alike before measuring, so that the bolt has an even
        // thickness once drawn at that aspect.
        nearest = std::min(nearest, distanceToSegment(p * kAspect, kBends[i - 1] * kAspect, kBends[i] * kAspect));
    }
    return {std::max(line(nearest, 0.11f), 0.4f * edge(nearest, 0, 0.55f))};
}

Texel arrow(Vec2 p) {
    const float x = std::abs(p.x);
    if (p.y > 0.5f) return {edge(x + (p.y - 0.5f) * 1.8f, 0.75f, 0.9f), p.x < 0 ? 1 : 0.8f};
    const float feathers = edge(x, 0.6f, 0.75f) * line(p.y + 0.62f + x * 0.25f, 0.15f);
    return {std::max(line(x, 0.2f) * edge(p.y, -0.8f, -0.85f), feathers), x < 0.2f ? 0.6f : 1};
}

Texel swirl(Vec2 p) {
    const float r = length(p);
    const float arms = edge(std::sin(bearing(p) * 3 + r * 9), 0.7f, -0.3f);
    return {std::max(arms * edge(r, 0.7f, 1), edge(r, 0.05f, 0.35f))};
}

Texel beam(Vec2 p) {
    return {edge(std::abs(p.x), 0.2f, 1) * edge(p.y, -0.6f, 1) * edge(p.y, -0.88f, -1)};
}

/// In the order of ParticleSprite.
constexpr Texel (*kPainters[])(Vec2) = {glow,  dotSprite, streak,      star,  ring,      smoke, flame, arc,
                                        patch, rune,      crossSprite, shard, lightning, arrow, swirl, beam};
// Catches a missing painter, but not two in the wrong order.
static_assert(std::size(kPainters) == toInt(ParticleSprite::Beam) + 1);

}  // namespace

std::vector<std::uint8_t> paintParticleAtlas() {
    constexpr int kCell = kParticleAtlasSize / kSpritesPerRow;
    constexpr float kHalfSprite = kCell / 2.0f - 2;  // A clear border keeps filtering from mixing neighbours.
    std::vector<std::uint8_t> pixels;
    pixels.reserve(4 * kParticleAtlasSize * kParticleAtlasSize);
    for (int y = 0; y < kParticleAtlasSize; ++y) {
        for (int x = 0; x < kParticleAtlasSize; ++x) {
            // A cell is 128 pixels wide and half a sprite is 62. Pixel 2 of a cell maps to -0.992,
            // which is inside, and pixel 1 to -1.008, which is outside, so two clear pixels remain
            // on each side.
            const Vec2 p = (Vec2(x % kCell, y % kCell) + 0.5f - kCell / 2.0f) / kHalfSprite;
            const bool inside = std::abs(p.x) <= 1 && std::abs(p.y) <= 1;
            const Texel texel = inside ? kPainters[y / kCell * kSpritesPerRow + x / kCell](p) : Texel{};
            // The colour is premultiplied by alpha here, as the blending of the quads expects.
            pixels.insert(pixels.end(), 3,
                          static_cast<std::uint8_t>(255 * clamp01(texel.alpha) * clamp01(texel.shade)));
            pixels.push_back(static_cast<std::uint8_t>(255 * clamp01(texel.alpha)));
        }
    }
    return pixels;
}

}  // namespace hw
