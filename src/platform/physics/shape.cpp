#include "platform/physics/shape.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace hw {
namespace {

constexpr float kContactGap = 1e-4f;
constexpr int kMaxSweepSteps = 32;

btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

btTransform poseOf(const Shape& shape) {
    const glm::mat3 rows = glm::transpose(shape.axes);
    return btTransform(btMatrix3x3(toBullet(rows[0]), toBullet(rows[1]), toBullet(rows[2])), toBullet(shape.center));
}

/// A shape's core, without the margin that Bullet would shave off it.
struct Core : btBoxShape {
    explicit Core(const Shape& shape) : btBoxShape(btVector3(1, 1, 1)) {
        setMargin(0);
        setImplicitShapeDimensions(toBullet(shape.halfExtents));
    }
};

/// The outward normal of the box face that a point on or in the box is nearest to.
Vec3 faceNormal(Vec3 point, Vec3 halfExtents) {
    const Vec3 depth = halfExtents - glm::abs(point);
    const int axis = depth.x < depth.y ? (depth.x < depth.z ? 0 : 2) : (depth.y <= depth.z ? 1 : 2);
    Vec3 normal(0);
    normal[axis] = point[axis] < 0 ? -1.0f : 1.0f;
    return normal;
}

}  // namespace

Shape Shape::sphere(Vec3 center, float radius) {
    return {.center = center, .radius = std::abs(radius)};
}

Shape Shape::box(Vec3 center, Vec3 halfExtents, Quat rotation) {
    return {.center = center, .axes = glm::mat3_cast(rotation), .halfExtents = glm::abs(halfExtents)};
}

Vec3 Shape::reach() const {
    return glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z +
           radius;
}

bool Shape::touchesSphere(Vec3 sphereCenter, float sphereRadius) const {
    const Vec3 local = (sphereCenter - center) * axes;
    const Vec3 gap = local - glm::clamp(local, -halfExtents, halfExtents);
    const float range = radius + sphereRadius;
    return glm::dot(gap, gap) <= range * range;
}

bool Shape::touches(const Shape& other) const {
    if (other.halfExtents == Vec3(0)) return touchesSphere(other.center, other.radius);
    if (halfExtents == Vec3(0)) return other.touchesSphere(center, radius);

    const Core mine(*this), theirs(other);
    btGjkEpaSolver2::sResults result;
    const bool apart = btGjkEpaSolver2::Distance(&mine, poseOf(*this), &theirs, poseOf(other), {1, 0, 0}, result);
    return !apart || result.distance <= radius + other.radius;
}

std::optional<ShapeHit> Shape::sweep(Vec3 origin, Vec3 direction, float length, float sphereRadius) const {
    const Vec3 start = (origin - center) * axes;
    const Vec3 heading = direction * axes;
    // The distance to a convex solid is convex along a line, so Newton's steps never pass the first contact.
    float travelled = 0;
    for (int step = 0; step < kMaxSweepSteps; ++step) {
        const Vec3 point = start + heading * travelled;
        const Vec3 offset = point - glm::clamp(point, -halfExtents, halfExtents);
        const float coreDistance = glm::length(offset);
        const float gap = coreDistance - radius - sphereRadius;
        const Vec3 normal = coreDistance > kContactGap ? offset / coreDistance : faceNormal(point, halfExtents);
        // A long ray cannot be placed as finely as a short one.
        if (gap <= kContactGap + travelled * 1e-6f) return ShapeHit{travelled, axes * normal};

        const float approach = -glm::dot(normal, heading);
        if (approach <= 0) break;
        travelled += gap / approach;
        if (travelled > length) break;
    }
    return std::nullopt;
}

}  // namespace hw
