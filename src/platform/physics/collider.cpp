/*
 * Ties each collider to the collision system while it is enabled, and works out its shape in the
 * world from the object's pose and scale. Changes only mark it as moved; the shape is measured
 * when the system next places it.
 */
#include "platform/physics/collider.hpp"

#include "platform/physics/collision_system.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(SphereCollider);
HW_COMPONENT(CapsuleCollider);
HW_COMPONENT(BoxCollider);

Collider::~Collider() {
    // The system holds plain pointers, so none may outlive the collider. After an earlier disable
    // this does nothing.
    Collider::onDisable();
}

void Collider::describe(Fields& fields) {
    HW_FIELDS(center, isTrigger, triggeredBy);
}

void Collider::onEnable() {
    world().system<CollisionSystem>().add(*this);
}

void Collider::onDisable() {
    if (system_) system_->remove(*this);
}

void Collider::refresh() {
    // The flag keeps a collider from being listed twice, however often it changes between queries.
    if (system_ && !moved_) system_->markMoved(*this);
}

Shape Collider::shape() const {
    const Vec3 scale = object().worldScale();
    Shape result{.axes = glm::mat3_cast(object().rotation())};
    result.center = position() + result.axes * (center * scale);
    measure(result, glm::abs(scale));
    return result;
}

void SphereCollider::describe(Fields& fields) {
    HW_FIELDS(radius);
    Collider::describe(fields);
}

void SphereCollider::measure(Shape& shape, Vec3 scale) const {
    shape.radius = radius * std::max({scale.x, scale.y, scale.z});
}

void CapsuleCollider::describe(Fields& fields) {
    HW_FIELDS(radius, height);
    Collider::describe(fields);
}

void CapsuleCollider::measure(Shape& shape, Vec3 scale) const {
    shape.radius = radius * std::max(scale.x, scale.z);
    // Half the straight part between the caps: height 2 and radius 0.5 give 0.5. A capsule shorter
    // than its caps becomes a sphere.
    shape.halfExtents.y = std::max(0.0f, height * scale.y / 2 - shape.radius);
}

void BoxCollider::describe(Fields& fields) {
    HW_FIELDS(size);
    Collider::describe(fields);
}

void BoxCollider::measure(Shape& shape, Vec3 scale) const {
    shape.halfExtents = size * scale / 2.0f;
}

}  // namespace hw
