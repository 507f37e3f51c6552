/*
 * Turns each question into a Shape or a Sweep, puts it to the world's CollisionSystem and copies
 * the answer into values that belong to the caller.
 */
#include "platform/physics/physics.hpp"

#include "platform/physics/collision_system.hpp"

namespace hw::Physics {
namespace {

Colliders overlap(const Shape& shape, LayerMask mask) {
    const std::vector<Collider*>& found = world().system<CollisionSystem>().overlapping(shape, mask);
    return {found.begin(), found.end()};
}

}  // namespace

Colliders overlapSphere(Vec3 center, float radius, LayerMask mask) {
    return overlap(Shape::sphere(center, radius), mask);
}

Colliders overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask) {
    return overlap(Shape::box(center, halfExtents, rotation), mask);
}

std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    constexpr float kLongestRay = 1e5f;
    direction = normalized(direction);
    if (direction == Vec3(0) || maxDistance <= 0) return std::nullopt;
    // An infinite maxDistance becomes 100000 here, which keeps the arithmetic finite.
    const Sweep ray{origin, direction, std::min(maxDistance, kLongestRay)};
    for (const auto& [collider, hit] : world().system<CollisionSystem>().struckBy(ray, mask)) {
        // Distance 0 means the ray began inside that collider, so the next one is tried. Taking
        // the first that remains as the nearest relies on struckBy listing hits by distance.
        if (hit.distance > 0) return RayHit{collider, origin + direction * hit.distance, hit.normal, hit.distance};
    }
    return std::nullopt;
}

}  // namespace hw::Physics
