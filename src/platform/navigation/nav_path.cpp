#include "platform/navigation/nav_path.hpp"

#include <DetourPathCorridor.h>

namespace hw {
namespace {

constexpr int kMaxPolygons = 256;
/// Goals are looked for close by first; the wide search is for one deep inside a building or off the map.
constexpr Vec3 kGoalSearches[] = {{1, 4, 1}, {16, 16, 16}, {1000, 1000, 1000}};

/// Fills `polygons` and returns their number if nothing stands between the two places.
int straightWay(const NavMesh& mesh, NavPoint from, NavPoint to, dtPolyRef* polygons) {
    float share = 0;
    Vec3 wallNormal;
    int count = 0;
    mesh.query()->raycast(from.polygon, &from.position.x, &to.position.x, mesh.filter(), &share, &wallNormal.x,
                          polygons, &count, kMaxPolygons - 1);
    return count > 0 && polygons[count - 1] == to.polygon ? count : 0;
}

Vec3 toVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

NavPath::NavPath(std::shared_ptr<const NavMesh> mesh, NavPoint start)
    : mesh_(std::move(mesh)), corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(kMaxPolygons);
    corridor_->reset(start.polygon, &start.position.x);
}

NavPath::~NavPath() = default;

void NavPath::plan(Vec3 goal) {
    const NavPoint start{corridor_->getFirstPoly(), toVec3(corridor_->getPos())};
    corridor_->reset(start.polygon, &start.position.x);
    std::optional<NavPoint> end;
    for (Vec3 reach : kGoalSearches) {
        if (!end) end = mesh_->nearest(goal, reach);
    }
    if (!end) return;

    dtPolyRef polygons[kMaxPolygons];
    int count = straightWay(*mesh_, start, *end, polygons);
    if (count == 0) {
        mesh_->query()->findPath(start.polygon, end->polygon, &start.position.x, &end->position.x, mesh_->filter(),
                                 polygons, &count, kMaxPolygons - 1);
    }
    if (count == 0) return;
    if (polygons[count - 1] != end->polygon) {
        mesh_->query()->closestPointOnPoly(polygons[count - 1], &goal.x, &end->position.x, nullptr);
    }
    corridor_->setCorridor(&end->position.x, polygons, count);
}

NavPath::Corner NavPath::nextCorner() {
    constexpr int kCorners = 4;
    constexpr float kShortcutRange = 30;
    float corners[kCorners][3];
    unsigned char flags[kCorners];
    dtPolyRef polygons[kCorners];
    const int count = corridor_->findCorners(corners[0], flags, polygons, kCorners, mesh_->query(), mesh_->filter());
    if (count == 0) return {toVec3(corridor_->getTarget()), true};
    // The search runs from edge to edge and so takes detours over large polygons; cut them as they come into sight.
    if (count > 1) corridor_->optimizePathVisibility(corners[1], kShortcutRange, mesh_->query(), mesh_->filter());
    return {toVec3(corners[0]), (flags[0] & DT_STRAIGHTPATH_END) != 0};
}

Vec3 NavPath::slideTo(Vec3 target) {
    corridor_->movePosition(&target.x, mesh_->query(), mesh_->filter());
    return mesh_->grounded(toVec3(corridor_->getPos()));
}

}  // namespace hw
