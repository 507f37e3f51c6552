#pragma once

#include "platform/navigation/nav_mesh.hpp"
#include "platform/scene/world.hpp"

namespace hw {

class NavAgent;
class NavSurface;

/// Keeps the meshes of the live maps, and moves the live agents once a frame.
class NavigationSystem : public System {
public:
    struct Place {
        std::shared_ptr<const NavMesh> mesh;
        NavPoint point;
    };

    void run(Phase phase) override;

    void add(NavSurface& surface);
    void remove(NavSurface& surface);
    void add(NavAgent& agent);
    void remove(NavAgent& agent);

    /// The nearest walkable place of any map, within `reach` along each axis.
    std::optional<Place> nearest(Vec3 point, Vec3 reach);

private:
    struct Body {
        Vec3 position;
        NavAgent* agent;
    };

    void bakeSurfaces();
    void loosenAgents();
    void measureCrowding();

    std::vector<Ref<NavSurface>> surfaces_;
    std::vector<Ref<NavAgent>> agents_;
    std::vector<Body> bodies_;
};

}  // namespace hw
