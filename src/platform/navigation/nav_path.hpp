#pragma once

#include <memory>

#include "platform/navigation/nav_mesh.hpp"

class dtPathCorridor;

namespace hw {

/// A walker's place on a mesh and the way from there to a goal, kept valid as it moves.
class NavPath {
public:
    struct Corner {
        Vec3 position{0};
        bool isLast = true;
    };

    NavPath(std::shared_ptr<const NavMesh> mesh, NavPoint start);
    ~NavPath();

    /// Finds the way to `goal`, or to the nearest place that can be reached.
    void plan(Vec3 goal);
    /// Where to head now.
    Corner nextCorner();
    /// Moves as far towards `target` as walls allow, sliding along them, and returns the place on the ground.
    Vec3 slideTo(Vec3 target);

private:
    std::shared_ptr<const NavMesh> mesh_;
    std::unique_ptr<dtPathCorridor> corridor_;
};

}  // namespace hw
