/*
 * Wraps Bullet's tree so that its types stay out of the header. Searches compare bounding boxes
 * alone and append to the caller's list, so whatever they find still needs an exact test against
 * its shape.
 */
#include "platform/physics/bounds_tree.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace hw {
namespace {

/// Leaves are this much too large, so that a walking unit changes the tree only every few frames.
constexpr float kSlack = 0.5f;

btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

btDbvtVolume volumeOf(Vec3 center, Vec3 reach) {
    return btDbvtVolume::FromCE(toBullet(center), toBullet(reach));
}

struct Gatherer : btDbvt::ICollide {
    explicit Gatherer(std::vector<Collider*>& found) : found(found) {}
    void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<Collider*>(leaf->data)); }
    std::vector<Collider*>& found;
};

}  // namespace

struct BoundsTree::State {
    btDbvt tree;
    // Kept between box searches to spare an allocation each time; one tree can therefore run only
    // one such search at once.
    btNodeStack stack;
};

BoundsTree::BoundsTree() : state_(std::make_unique<State>()) {}
BoundsTree::~BoundsTree() = default;

BoundsTree::Leaf BoundsTree::insert(Collider& collider, Vec3 center, Vec3 reach) {
    return state_->tree.insert(volumeOf(center, reach + kSlack), &collider);
}

void BoundsTree::move(Leaf leaf, Vec3 center, Vec3 reach) {
    // Passed without slack: Bullet leaves the tree alone while the leaf's enlarged box still
    // contains this one, and otherwise adds the margin itself.
    btDbvtVolume volume = volumeOf(center, reach);
    state_->tree.update(leaf, volume, kSlack);
}

void BoundsTree::remove(Leaf leaf) {
    state_->tree.remove(leaf);
}

void BoundsTree::appendInBox(Vec3 center, Vec3 reach, std::vector<Collider*>& found) const {
    Gatherer gatherer(found);
    state_->tree.collideTVNoStackAlloc(state_->tree.m_root, volumeOf(center, reach), state_->stack, gatherer);
}

void BoundsTree::appendOnSegment(Vec3 from, Vec3 to, std::vector<Collider*>& found) const {
    Gatherer gatherer(found);
    btDbvt::rayTest(state_->tree.m_root, toBullet(from), toBullet(to), gatherer);
}

}  // namespace hw
