#pragma once

#include <memory>
#include <vector>

#include "platform/base/math.hpp"

struct btDbvtNode;

namespace hw {

class Collider;

/// Finds the colliders that may be near a box or a ray: Bullet's dynamic tree of bounding boxes.
class BoundsTree {
public:
    using Leaf = btDbvtNode*;

    BoundsTree();
    ~BoundsTree();

    Leaf insert(Collider& collider, Vec3 center, Vec3 reach);
    void move(Leaf leaf, Vec3 center, Vec3 reach);
    void remove(Leaf leaf);

    void appendInBox(Vec3 center, Vec3 reach, std::vector<Collider*>& found) const;
    void appendOnSegment(Vec3 from, Vec3 to, std::vector<Collider*>& found) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace hw
