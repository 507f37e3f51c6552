/*
 * Turns textured boxes into clipped triangles and draws them in the order in which they were
 * added. `add` builds a four-cornered polygon, trims it with `cut`, moves it by the current
 * state's transform, trims it to that state's clips and appends a fan of triangles. The state is
 * read at each `add`, so it must be set beforehand. Runs point to their textures, which must
 * therefore stay in place until `draw` or `clear`.
 */
#include "platform/render/interface_batch.hpp"

namespace hw {
namespace {

// The round clip is a polygon of this many tangents around the oval; its corners reach about 0.2%
// beyond the true edge.
constexpr int kOvalSides = 48;

// Multiplying by `color.a` here makes the tint premultiplied, like the pictures. The brightness
// arrives halved, so values up to 2 fit into a byte. Positions from 0 to `size` map to -1 to 1.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec4 corner;
layout(location = 1) in vec4 color;
layout(location = 2) in vec4 look;
uniform vec2 size;
out vec2 uv;
flat out vec4 tint;
flat out float grey;
void main() {
    uv = corner.zw;
    tint = vec4(color.rgb * look.x * 2.0, 1.0) * color.a;
    grey = look.y;
    gl_Position = vec4(corner.xy / size * 2.0 - 1.0, 0.0, 1.0);
})";

// The grey weights add up to 1, so a premultiplied colour stays within its alpha when it turns
// grey.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D picture;
in vec2 uv;
flat in vec4 tint;
flat in float grey;
out vec4 result;
void main() {
    vec4 color = texture(picture, uv) * tint;
    result = vec4(mix(color.rgb, vec3(dot(color.rgb, vec3(0.3, 0.55, 0.15))), grey), color.a);
})";

glm::u8vec4 toBytes(Vec4 value) {
    // The conversion to bytes cuts fractions off, so the added half makes it round: 0.5 gives 128.
    return glm::clamp(value, 0.f, 1.f) * 255.f + 0.5f;
}

}  // namespace

InterfaceBatch::InterfaceBatch()
    : program_(kVertexShader, kFragmentShader),
      array_(sizeof(Vertex), {{4, GL_FLOAT, offsetof(Vertex, corner)},
                              {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
                              {4, GL_UNSIGNED_BYTE, offsetof(Vertex, look)}}) {}

void InterfaceBatch::clear() {
    vertices_.clear();
    runs_.clear();
}

void InterfaceBatch::setState(const PaintState& state) {
    state_ = state;
}

void InterfaceBatch::add(const gl::Texture& texture, const Box& box, const Box& uv, Color color,
                         std::span<const HalfPlane> cuts) {
    const Box bounds = state_.transform.bounds(box);
    if (box.isEmpty() || bounds.intersection(state_.clip).isEmpty()) return;
    polygon_.clear();
    for (const Vec2& corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}})
        polygon_.push_back({box.at(corner), uv.at(corner)});
    // The cuts are given in the widget's space, so they must come before the transform; the
    // state's clips apply after it.
    for (const HalfPlane& plane : cuts) cut(plane);
    for (Corner& corner : polygon_) corner.position = state_.transform(corner.position);
    clipToState(bounds);

    const glm::u8vec4 tint = toBytes({color.r, color.g, color.b, color.a * state_.alpha});
    const glm::u8vec4 look = toBytes({state_.brightness / 2, state_.greyed ? 0.9f : 0, 0, 0});
    if (runs_.empty() || runs_.back().texture != &texture) runs_.push_back({&texture, 0});
    // Cuts leave the polygon convex, so a fan from corner 0 fills it: five corners give three
    // triangles. With fewer than three corners left, nothing is added.
    for (size_t i = 2; i < polygon_.size(); ++i) {
        for (const size_t corner : {size_t{0}, i - 1, i}) vertices_.push_back({polygon_[corner], tint, look});
        runs_.back().count += 3;
    }
}

void InterfaceBatch::clipToState(const Box& bounds) {
    // A box wholly inside the clip needs none of the four cuts, and its polygon stays as it is.
    if (const Box& clip = state_.clip; !clip.contains(bounds)) {
        for (const Vec2& axis : {Vec2{1, 0}, Vec2{0, 1}}) {
            cut({clip.min, axis});
            cut({clip.max, -axis});
        }
    }
    if (!state_.roundClip) return;
    const Vec2 radius = state_.roundClip->size() / 2.f;
    for (int side = 0; side < kOvalSides; ++side) {
        const float angle = 2 * kPi * static_cast<float>(side) / kOvalSides;
        const Vec2 outward{std::cos(angle), std::sin(angle)};
        // The tangent's normal on an oval is not the direction from the centre: each component is
        // scaled by the other axis's radius. Its length does not matter to `cut`.
        cut({state_.roundClip->center() + outward * radius, -outward * Vec2{radius.y, radius.x}});
    }
}

void InterfaceBatch::cut(const HalfPlane& plane) {
    kept_.clear();
    for (size_t i = 0; i < polygon_.size(); ++i) {
        const Corner &from = polygon_[i], &to = polygon_[(i + 1) % polygon_.size()];
        const float fromDepth = dot(from.position - plane.point, plane.inward);
        const float toDepth = dot(to.position - plane.point, plane.inward);
        if (fromDepth >= 0) kept_.push_back(from);
        // An edge gains a new corner only where it crosses the line. The depths then differ in
        // sign, so the division below cannot be by zero; depths of 3 and -1 give a `t` of 0.75.
        // The uv is mixed by the same share, so the picture does not shift.
        if ((fromDepth >= 0) == (toDepth >= 0)) continue;
        const float t = fromDepth / (fromDepth - toDepth);
        kept_.push_back({glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t)});
    }
    polygon_.swap(kept_);
}

int InterfaceBatch::draw(Vec2 size) {
    if (vertices_.empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The colours already contain their alpha, so the source is added unscaled.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("size", size);
    array_.upload(vertices_.data(), vertices_.size());
    // Runs lie one after another in the vertex list, so the sum of the earlier counts is where the
    // next one starts.
    size_t first = 0;
    for (const Run& run : runs_) {
        run.texture->bind();
        array_.drawTriangles(first, run.count);
        first += run.count;
    }
    glDisable(GL_BLEND);
    return static_cast<int>(runs_.size());
}

}  // namespace hw
