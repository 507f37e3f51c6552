#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/layers.hpp"

namespace hw {

class NavMesh;

/// Goes on the root of a map, and makes the ground colliders below it walkable, around its obstacle colliders.
/// The mesh is baked when the map is first live, and again if the root is moved.
class NavSurface : public Component {
public:
    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

    float cellSize = 0.5f;
    float clearance = 0.5f;
    LayerMask ground = Mask::kGround;
    LayerMask obstacles = Mask::kEnvironment;

private:
    friend class NavigationSystem;

    bool needsBake() const;
    void bake();

    std::shared_ptr<NavMesh> mesh_;
    Mat4 bakedAt_{1};
    bool stale_ = true;
};

}  // namespace hw
