/*
 * Converts between world, screen and clip space for one camera, and tests shapes against what it
 * sees. Both screen conversions share spread(), so that one undoes the other for points ahead.
 * Frustum takes its planes from View::matrix().
 */
#include "platform/visuals/view.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace hw {

Vec2 View::spread() const {
    const float height = std::tan(fieldOfView * kDegreesToRadians / 2);
    return {height * size.x / size.y, height};
}

Vec3 View::worldToScreen(Vec3 point) const {
    constexpr float kLeastDepth = 1e-4f;
    const Vec3 seen = glm::conjugate(rotation) * (point - position);
    // Keeps the division finite for points level with the camera; the z returned is still the true
    // one.
    const float depth = std::abs(seen.z) < kLeastDepth ? kLeastDepth : seen.z;
    return {(Vec2(seen) / (spread() * depth) + 1.f) * size / 2.f, seen.z};
}

Vec3 View::screenToWorld(Vec3 point) const {
    const Vec2 aside = (Vec2(point) / size * 2.f - 1.f) * spread();
    return position + rotation * (Vec3(aside, 1) * point.z);
}

ViewRay View::screenToRay(Vec2 point) const {
    return {position, normalized(screenToWorld({point, 1}) - position)};
}

Mat4 View::matrix() const {
    const Mat4 projection =
        glm::perspectiveLH_NO(fieldOfView * kDegreesToRadians, size.x / size.y, nearPlane, farPlane);
    return projection * glm::translate(glm::mat4_cast(glm::conjugate(rotation)), -position);
}

Frustum::Frustum(const View& view) {
    const Mat4 rows = glm::transpose(view.matrix());
    for (int side = 0; side < 6; ++side) {
        // Inside, x, y and z each lie between -w and w, so a plane is the w row plus or minus
        // another.
        const Vec4 plane = rows[3] + rows[side / 2] * (side % 2 ? -1.f : 1.f);
        // Unit normals make the dot product a distance, which touchesSphere compares with the
        // radius.
        planes_[side] = plane / length(Vec3(plane));
    }
}

bool Frustum::touchesSphere(Vec3 center, float radius) const {
    return std::ranges::all_of(planes_, [&](Vec4 plane) { return dot(plane, Vec4(center, 1)) >= -radius; });
}

bool Frustum::touchesBox(Vec3 low, Vec3 high) const {
    return std::ranges::all_of(planes_, [&](Vec4 plane) {
        // The corner farthest along the normal: if even that is outside, the whole box is.
        const Vec3 innermost = glm::mix(low, high, glm::greaterThan(Vec3(plane), Vec3(0)));
        return dot(plane, Vec4(innermost, 1)) >= 0;
    });
}

}  // namespace hw
