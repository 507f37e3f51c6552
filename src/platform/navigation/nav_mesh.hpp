#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/shape.hpp"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace hw {

/// What a mesh is baked from, in the world.
struct NavGeometry {
    std::vector<Shape> ground;
    std::vector<Shape> obstacles;
    float cellSize = 0.5f;
    float clearance = 0.5f;  ///< How far agents keep from obstacles and edges.
};

/// A place on a mesh.
struct NavPoint {
    unsigned polygon = 0;
    Vec3 position{0};
};

/// The walkable part of a map, baked by Recast and searched by Detour.
class NavMesh {
public:
    /// Empty when nothing of the ground is walkable.
    static std::unique_ptr<NavMesh> bake(const NavGeometry& geometry);
    ~NavMesh();

    /// The nearest walkable place within `reach` of `point` along each axis.
    std::optional<NavPoint> nearest(Vec3 point, Vec3 reach) const;
    /// Puts a point of the mesh on the ground itself; the mesh only knows heights to the nearest cell.
    Vec3 grounded(Vec3 point) const;

    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter* filter() const { return filter_.get(); }

private:
    NavMesh();

    std::unique_ptr<dtNavMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<Shape> ground_;
};

}  // namespace hw
