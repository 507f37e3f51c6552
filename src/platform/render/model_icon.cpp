/*
 * Draws a model on the CPU, with no GL involved. The mesh is posed bone by bone, projected onto a
 * square grid finer than the icon, and filled face by face against a depth kept in each sample.
 * Empty samples close to the model then become the ink outline, and blocks of samples are averaged
 * into pixels. A sample whose depth is still infinite is background, and both the outline and the
 * alpha rest on that.
 */
#include "platform/render/model_icon.hpp"

#include <algorithm>
#include <limits>
#include <span>

#include "platform/models/model_shape.hpp"

namespace hw {
namespace {

constexpr int kSamples = 3;  // along each side of a pixel
// A share of the side, so the outline keeps its proportion at any size: an icon of 64 has 192
// samples a side, and 192 * 0.028 reaches about 5 samples, or not quite 2 pixels.
constexpr float kOutlineShare = 0.028f;
constexpr float kFar = std::numeric_limits<float>::infinity();
const Vec3 kInk{0.14f, 0.09f, 0.15f};

// Depth grows away from the viewer, and `kFar` means that no face has covered the sample.
struct Sample {
    Vec3 color{0};
    float depth = kFar;
};

/// For each bone: standing idle, seen from the front and a little to the side and above by one who looks along +z.
std::vector<Mat4> viewMatrices(const ModelShape& shape) {
    // The rightmost turn is applied first: the model is yawed about its own upright axis, and only
    // then tilted toward the eye.
    const Mat4 view = glm::mat4_cast(fromEuler(-14, 0, 0) * fromYaw(152));
    std::vector<Mat4> matrices{view};
    // Without a rig this one matrix is the whole list, so such a mesh may name no bone but 0.
    if (!shape.rig()) return matrices;
    Pose pose;
    // A rig with no idle clip is drawn in the pose as it is constructed.
    if (const Clip* idle = shape.findClip("idle")) idle->sample(0, std::span(pose).first(shape.boneCount()));
    shape.boneMatrices(pose, view, matrices);
    return matrices;
}

/// The corners in samples, y down. A figure may lose the tips of its wings, so that its body fills the icon.
std::vector<Vec3> project(const ModelShape& shape, const std::vector<Mat4>& bones, float side) {
    std::vector<Vec3> points;
    // The box starts inside out, so that the first point sets both of its corners.
    Vec3 lower(kFar), upper(-kFar);
    for (const Mesh::Run& run : shape.mesh().runs) {
        for (const Vertex& vertex : std::span(shape.mesh().vertices).subspan(run.firstVertex, run.vertexCount)) {
            // Faces look up these points by vertex number, so the runs have to cover the mesh's
            // vertices in order and without gaps.
            const Vec3 point = points.emplace_back(bones[run.bone] * glm::vec4(vertex.position, 1));
            lower = glm::min(lower, point);
            upper = glm::max(upper, point);
        }
    }
    const Vec3 size = upper - lower;
    const Vec3 middle = (lower + upper) * 0.5f;
    // A rigged figure 2 wide and 1.5 tall is fitted as max(1.5, 1.7) = 1.7, so its width overflows
    // the icon by about 8% and `fillTriangle` cuts off the ends.
    const float extent = std::max(size.y, shape.rig() ? size.x * 0.85f : size.x);
    // Leaves 8.4% of the side free, 4.2% at each end, which is room for the outline's 2.8%.
    const float scale = side * (1 - 3 * kOutlineShare) / extent;
    for (Vec3& point : points) point = (point - middle) * Vec3(scale, -scale, scale) + Vec3(side / 2, side / 2, 0);
    return points;
}

// Twice the signed area of the triangle that the three points make: its sign tells on which side
// of the edge the point lies, and zero means on it.
float edge(Vec3 from, Vec3 to, Vec2 point) {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

// The three edge values divided by the whole area are the weights of the corners. They add up to
// 1, and the signed area makes them positive inside whichever way the corners run.
void fillTriangle(std::vector<Sample>& samples, int side, Vec3 a, Vec3 b, Vec3 c, Vec3 color) {
    const float area = edge(a, b, c);
    if (area == 0) return;
    const Vec3 lower = glm::min(a, glm::min(b, c)), upper = glm::max(a, glm::max(b, c));
    // Clamped to the grid, since a figure may reach past the icon's border.
    for (int y = std::max(toInt(lower.y), 0); y <= std::min(toInt(upper.y), side - 1); ++y) {
        for (int x = std::max(toInt(lower.x), 0); x <= std::min(toInt(upper.x), side - 1); ++x) {
            const Vec2 point = Vec2(x, y) + 0.5f;
            const Vec3 weights = Vec3(edge(b, c, point), edge(c, a, point), edge(a, b, point)) / area;
            // A sample exactly on an edge counts as inside, so neighbouring triangles leave no
            // crack. Where both cover it at the same depth, the first one stays.
            if (std::min({weights.x, weights.y, weights.z}) < 0) continue;
            const float depth = glm::dot(weights, Vec3(a.z, b.z, c.z));
            if (Sample& sample = samples[y * side + x]; depth < sample.depth) sample = {color, depth};
        }
    }
}

std::vector<Sample> sampleModel(const ModelShape& shape, int side) {
    const std::vector<Mat4> bones = viewMatrices(shape);
    const std::vector<Vec3> points = project(shape, bones, static_cast<float>(side));
    // Points toward the light: to the left, above, and on the viewer's side, which is negative z.
    const Vec3 light = normalized(Vec3(-0.45f, 0.65f, -0.6f));
    std::vector<Sample> samples(static_cast<std::size_t>(side * side));
    for (const Face& face : shape.mesh().faces) {
        // The zero as fourth component keeps the bone's translation out of a direction.
        const Vec3 normal = normalized(Vec3(bones[face.bone] * glm::vec4(face.normal, 0)));
        // The eye looks along +z, so a normal with no negative z is turned away or edge on.
        if (normal.z >= 0) continue;
        // Ranges from 0.44 facing away from the light to 1.12 facing it, which is why the colour
        // is capped at 1 below.
        const float brightness = face.glows ? 1 : 0.78f + 0.34f * glm::dot(normal, light);
        fillTriangle(samples, side, points[face.corners[0]], points[face.corners[1]], points[face.corners[2]],
                     glm::min(face.color * brightness, 1.f));
    }
    return samples;
}

// Looks at eight points on a ring as wide as the outline. The diagonals use 0.7, near the square
// root of a half, so that all eight lie about equally far away.
bool isNearModel(const std::vector<Sample>& samples, int side, int x, int y) {
    static const Vec2 kAround[]{{1, 0},  {0.7f, 0.7f},   {0, 1},  {-0.7f, 0.7f},
                                {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}};
    return std::ranges::any_of(kAround, [&](Vec2 direction) {
        const glm::ivec2 at = Vec2(x, y) + direction * kOutlineShare * static_cast<float>(side);
        return at.x >= 0 && at.y >= 0 && at.x < side && at.y < side && samples[at.y * side + at.x].depth < kFar;
    });
}

}  // namespace

std::vector<std::uint32_t> drawModelIcon(const ModelShape& shape, int side) {
    const int fine = side * kSamples;
    const std::vector<Sample> samples = sampleModel(shape, fine);
    std::vector<glm::vec4> sums(static_cast<std::size_t>(side * side), glm::vec4(0));
    for (int y = 0; y < fine; ++y) {
        for (int x = 0; x < fine; ++x) {
            const Sample& sample = samples[y * fine + x];
            const bool isModel = sample.depth < kFar;
            if (!isModel && !isNearModel(samples, fine, x, y)) continue;
            // The fourth component counts covered samples, ink included. Empty ones add nothing to
            // the colour either, which is what leaves the result premultiplied.
            sums[y / kSamples * side + x / kSamples] += glm::vec4(isModel ? sample.color : kInk, 1);
        }
    }
    std::vector<std::uint32_t> pixels;
    for (const glm::vec4& sum : sums) {
        // With 6 of 9 samples covered, alpha is 6 * 255 / 9 + 0.5 = 170.5, cut to 170. Full cover
        // gives 255.
        const glm::uvec4 bytes = sum * (255.f / (kSamples * kSamples)) + 0.5f;
        pixels.push_back(bytes.x | bytes.y << 8 | bytes.z << 16 | bytes.w << 24);
    }
    return pixels;
}

}  // namespace hw
