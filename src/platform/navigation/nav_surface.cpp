/*
 * Registers a map's root with the NavigationSystem while it is enabled, and bakes the mesh for the
 * colliders below it. The system asks `needsBake` in its run and calls `bake` when the answer is
 * yes.
 */
#include "platform/navigation/nav_surface.hpp"

#include "platform/base/log.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(NavSurface);

void NavSurface::describe(Fields& fields) {
    HW_FIELDS(cellSize, clearance, ground, obstacles);
}

void NavSurface::onEnable() {
    world().system<NavigationSystem>().add(*this);
}

void NavSurface::onDisable() {
    world().system<NavigationSystem>().remove(*this);
}

bool NavSurface::needsBake() const {
    // Compares the whole matrix, so turning or scaling the root counts too, but moving a child
    // collider alone does not.
    return stale_ || bakedAt_ != object().worldMatrix();
}

void NavSurface::bake() {
    NavGeometry geometry{.cellSize = cellSize, .clearance = clearance};
    for (const Ref<Collider>& collider : object().getAllInChildren<Collider>()) {
        if (!collider->isLive() || collider->isTrigger) continue;
        const int layer = collider->object().layer();
        if (ground.has(layer)) geometry.ground.push_back(collider->shape());
        if (obstacles.has(layer)) geometry.obstacles.push_back(collider->shape());
    }
    mesh_ = NavMesh::bake(geometry);
    // Recorded even if the bake failed, so the error is logged once and not every frame until the
    // root changes.
    bakedAt_ = object().worldMatrix();
    stale_ = false;
    if (!mesh_) Log::error("{}: the NavSurface has no walkable ground collider below it", object().path());
}

}  // namespace hw
