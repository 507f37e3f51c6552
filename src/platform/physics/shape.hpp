#pragma once

#include <optional>

#include "platform/base/math.hpp"

namespace hw {

/// Where a ray or a moving sphere first touches a shape.
struct ShapeHit {
    float distance = 0;  ///< How far it travelled.
    Vec3 normal{0};      ///< Points out of the shape.
};

/// A solid in the world: an oriented box, the core, grown by a radius. A sphere's core is a point, a capsule's
/// is a segment and a box has no radius, so one set of tests serves all three.
struct Shape {
    Vec3 center{0};
    glm::mat3 axes{1};
    Vec3 halfExtents{0};
    float radius = 0;

    static Shape sphere(Vec3 center, float radius);
    static Shape box(Vec3 center, Vec3 halfExtents, Quat rotation);

    /// Half the size of the axis-aligned box around it.
    Vec3 reach() const;
    bool touchesSphere(Vec3 sphereCenter, float sphereRadius) const;
    bool touches(const Shape& other) const;

    /// Moves a sphere (a ray, with radius 0) along the unit `direction`. One that starts inside hits at distance 0.
    std::optional<ShapeHit> sweep(Vec3 origin, Vec3 direction, float length, float sphereRadius = 0) const;
};

}  // namespace hw
