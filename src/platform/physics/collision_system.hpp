#pragma once

#include <array>

#include "platform/physics/bounds_tree.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/world.hpp"

namespace hw {

/// A sphere, or with radius 0 a ray, that travels along a unit direction.
struct Sweep {
    Vec3 origin, direction;
    float length = 0;
    float radius = 0;
};

/// Keeps the live colliders in a tree for each layer, and raises trigger entries. Colliders that have moved are
/// put in place by the next query. The lists that it returns last until the next query.
class CollisionSystem : public System {
public:
    struct Contact {
        Collider* collider;
        ShapeHit hit;
    };

    void run(Phase phase) override;

    void add(Collider& collider);
    void remove(Collider& collider);
    void markMoved(Collider& collider);

    /// In order of creation.
    const std::vector<Collider*>& overlapping(const Shape& shape, LayerMask mask);
    /// The nearest first.
    const std::vector<Contact>& struckBy(const Sweep& sweep, LayerMask mask);

private:
    void placeMoved();
    void place(Collider& collider);
    void listAsTrigger(Collider& collider, bool listed);
    template <class Search>
    void gather(LayerMask mask, Search search);
    void reportEntries();

    std::array<BoundsTree, Layer::kCount> trees_;
    unsigned usedLayers_ = 0;
    std::uint64_t lastOrder_ = 0;
    std::vector<Collider*> moved_, triggers_, found_;
    std::vector<Contact> contacts_;
};

/// Calls `callback(other)` on each live component of `receiver`, for as long as both objects exist.
void reportContact(Ref<Object> receiver, void (Component::*callback)(Object&), Ref<Object> other);

}  // namespace hw
