#pragma once

#include "platform/physics/collider.hpp"

namespace hw {

using Colliders = List<Ref<Collider>>;

struct RayHit {
    Ref<Collider> collider;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

/// Questions about the live colliders, as they stand at the moment of the call. Triggers are found too.
namespace Physics {

/// Every collider that reaches into the sphere, in order of creation.
Colliders overlapSphere(Vec3 center, float radius, LayerMask mask);
Colliders overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask);
/// The nearest hit. A collider around the origin is not hit.
std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask = Mask::kRayDefault);

}  // namespace Physics
}  // namespace hw
