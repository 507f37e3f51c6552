/*
 * Colliders enter as moved and are placed in the tree of their layer when the next query begins,
 * so many changes cost one placement. A query gathers candidates from the trees its mask allows,
 * tests them against the exact placed shapes and sorts what is left, so that results do not hang
 * on the trees' inner order. Trigger entries come from comparing what is inside each trigger now
 * with what was inside at the last check.
 */
#include "platform/physics/collision_system.hpp"

#include <bit>

#include "platform/scene/guard.hpp"

namespace hw {

void CollisionSystem::run(Phase phase) {
    if (phase == Phase::Contacts) reportEntries();
}

void CollisionSystem::add(Collider& collider) {
    // Given once and kept when the collider is switched off and on again. Counting starts at 1, so
    // 0 means that none was given yet.
    if (collider.order_.second == 0) collider.order_ = {collider.object().serial(), ++lastOrder_};
    collider.system_ = this;
    markMoved(collider);
}

void CollisionSystem::remove(Collider& collider) {
    // Every list that holds a plain pointer to the collider must let go of it here, the waiting
    // ones included.
    if (std::exchange(collider.moved_, false)) std::erase(moved_, &collider);
    if (collider.leaf_) trees_[collider.placedLayer_].remove(std::exchange(collider.leaf_, nullptr));
    listAsTrigger(collider, false);
    collider.system_ = nullptr;
    // Whoever comes back has entered anew.
    for (Collider* trigger : triggers_) std::erase(trigger->inside_, &collider);
}

void CollisionSystem::markMoved(Collider& collider) {
    collider.moved_ = true;
    moved_.push_back(&collider);
}

void CollisionSystem::placeMoved() {
    for (Collider* collider : moved_) place(*collider);
    moved_.clear();
}

void CollisionSystem::place(Collider& collider) {
    collider.moved_ = false;
    listAsTrigger(collider, collider.isTrigger);
    const Shape& shape = collider.placed_ = collider.shape();
    const Vec3 reach = shape.reach();
    const int layer = collider.object().layer() & (Layer::kCount - 1);
    // One undefined position would spoil the bounds of a whole branch.
    const bool placeable = std::isfinite(squaredLength(shape.center) + squaredLength(reach));
    // A leaf belongs to the tree it was inserted in, so a change of layer takes it out of the old
    // tree before it enters the new one.
    if (collider.leaf_ && (layer != collider.placedLayer_ || !placeable)) {
        trees_[collider.placedLayer_].remove(std::exchange(collider.leaf_, nullptr));
    }
    if (collider.leaf_) {
        trees_[layer].move(collider.leaf_, shape.center, reach);
    } else if (placeable) {
        collider.leaf_ = trees_[layer].insert(collider, shape.center, reach);
        collider.placedLayer_ = layer;
        usedLayers_ |= 1u << layer;
    }
}

void CollisionSystem::listAsTrigger(Collider& collider, bool listed) {
    if (std::exchange(collider.listedAsTrigger_, listed) == listed) return;
    if (listed) {
        triggers_.push_back(&collider);
    } else {
        std::erase(triggers_, &collider);
        collider.inside_.clear();
    }
}

template <class Search>
void CollisionSystem::gather(LayerMask mask, Search search) {
    placeMoved();
    found_.clear();
    // Takes the lowest set bit each round and then clears it: 0b1010 searches layer 1, then layer
    // 3.
    for (unsigned layers = usedLayers_ & static_cast<unsigned>(mask.bits); layers; layers &= layers - 1) {
        search(trees_[std::countr_zero(layers)]);
    }
}

const std::vector<Collider*>& CollisionSystem::overlapping(const Shape& shape, LayerMask mask) {
    gather(mask, [&](const BoundsTree& tree) { tree.appendInBox(shape.center, shape.reach(), found_); });
    // The trees' boxes are larger than the shapes, so many a candidate does not really touch.
    std::erase_if(found_, [&](const Collider* collider) { return !collider->placed_.touches(shape); });
    std::ranges::sort(found_, {}, &Collider::order_);
    return found_;
}

const std::vector<CollisionSystem::Contact>& CollisionSystem::struckBy(const Sweep& sweep, LayerMask mask) {
    const Vec3 half = sweep.direction * (sweep.length / 2);
    gather(mask, [&](const BoundsTree& tree) {
        // A thick sweep is searched by the box around its whole way: from x = 0 along x, with
        // length 4 and radius 0.5, its centre is at 2 and its reach is (2.5, 0.5, 0.5). A sweep
        // without length has no segment to follow, so it takes this way too.
        if (sweep.radius > 0 || sweep.length <= 0) {
            tree.appendInBox(sweep.origin + half, glm::abs(half) + sweep.radius, found_);
        } else {
            tree.appendOnSegment(sweep.origin, sweep.origin + 2.0f * half, found_);
        }
    });
    contacts_.clear();
    for (Collider* collider : found_) {
        if (const auto hit = collider->placed_.sweep(sweep.origin, sweep.direction, sweep.length, sweep.radius)) {
            contacts_.push_back({collider, *hit});
        }
    }
    // Equal distances fall back on the order of creation, so that the same hits always come in the
    // same sequence.
    std::ranges::sort(contacts_, {}, [](const Contact& c) { return std::pair(c.hit.distance, c.collider->order_); });
    return contacts_;
}

void CollisionSystem::reportEntries() {
    placeMoved();
    // All are found before any is reported, since a report may move or switch off anything.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entries;
    std::vector<Ref<Collider>> inside;
    for (Collider* trigger : triggers_) {
        inside.clear();
        for (Collider* other : overlapping(trigger->placed_, trigger->triggeredBy)) {
            if (other->isTrigger || &other->object() == &trigger->object()) continue;
            inside.emplace_back(other);
            // Whoever was not in the old list has just entered. Those who left stay behind in it
            // and are dropped with the swap, so that their return counts as an entry.
            if (std::erase(trigger->inside_, other) == 0) entries.emplace_back(trigger, other);
        }
        trigger->inside_.swap(inside);
    }
    for (const auto& [trigger, other] : entries) {
        // An earlier report may have destroyed or switched off either of the two.
        if (!trigger || !other || !trigger->isLive() || !other->isLive()) continue;
        const Ref<Object> zone = trigger->object(), visitor = other->object();
        reportContact(zone, &Component::onTriggerEnter, visitor);
        reportContact(visitor, &Component::onTriggerEnter, zone);
    }
}

void reportContact(Ref<Object> receiver, void (Component::*callback)(Object&), Ref<Object> other) {
    // By index: a callback may add components.
    for (int i = 0; receiver && other && i < receiver->components().count(); ++i) {
        Component* component = receiver->components()[i];
        if (component->isLive()) guarded("a contact", component, [&] { (component->*callback)(*other); });
    }
}

}  // namespace hw
