/*
 * Turns ground and obstacle shapes into a mesh that Detour can search. Shapes are filled into a
 * grid of columns, then the standable tops are shrunk by the clearance, outlined, cut into
 * polygons and handed to Detour; a step that reports failure makes the bake return null. Lookups
 * go through the query object, which points into the mesh object and so is set up after it. The
 * ground shapes are kept, because exact heights come from them and not from the polygons.
 */
#include "platform/navigation/nav_mesh.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <limits>

namespace hw {
namespace {

constexpr float kCellHeight = 0.2f;
constexpr int kHeadroomCells = 10;
constexpr int kClimbCells = 3;
constexpr float kSteepestNormalY = 0.7f;  // About 45 degrees.
// Counts cells of area, so it scales with the cell size: at 0.5 a cell covers 0.25 square units,
// and an isolated region under 4 square units is dropped.
constexpr int kSmallestIslandCells = 16;
constexpr int kMergedRegionCells = 400;
constexpr float kOutlineErrorCells = 1.0f;
constexpr int kLongestEdgeCells = 48;
constexpr float kDetailSpacingCells = 12;
constexpr int kSearchNodes = 2048;
constexpr unsigned short kWalkableFlag = 1;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

struct Bounds {
    // The box starts inside out, so the first shape replaces both corners. `bake` turns away empty
    // ground before this could be left as it is.
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};
};

Bounds boundsOf(const NavGeometry& geometry) {
    Bounds bounds;
    for (const Shape& shape : geometry.ground) {
        bounds.low = glm::min(bounds.low, shape.center - shape.reach());
        bounds.high = glm::max(bounds.high, shape.center + shape.reach());
    }
    bounds.high.y += 2 * kHeadroomCells * kCellHeight;
    return bounds;
}

/// Fills the columns that a solid covers from its underside to its top. Rasterising its faces instead would
/// leave walkable ground inside a large obstacle.
void addSolid(rcContext& context, rcHeightfield& field, const Shape& shape, bool walkable) {
    const Vec3 origin(field.bmin[0], field.bmin[1], field.bmin[2]);
    // An obstacle thinner than a cell must not slip between two columns.
    const float probeRadius = walkable ? 0 : field.cs / 2;
    const Vec3 reach = shape.reach() + probeRadius;
    const Vec3 low = shape.center - reach - origin, high = shape.center + reach - origin;
    // Each sweep starts one unit outside the solid, hence the 2. For ground from 0 to 3 the upper
    // sweep starts at 4, hits at distance 1, and `level` turns the height 3 into cell 15.
    const float height = high.y - low.y + 2;
    const auto level = [&](float y) {
        return static_cast<unsigned short>(std::clamp(std::round(y / kCellHeight), 0.0f, float{RC_SPAN_MAX_HEIGHT}));
    };

    const int endX = std::min(field.width, static_cast<int>(high.x / field.cs) + 1);
    const int endZ = std::min(field.height, static_cast<int>(high.z / field.cs) + 1);
    for (int z = std::max(0, static_cast<int>(low.z / field.cs)); z < endZ; ++z) {
        for (int x = std::max(0, static_cast<int>(low.x / field.cs)); x < endX; ++x) {
            const Vec3 column = origin + Vec3(x + 0.5f, 0, z + 0.5f) * field.cs;
            const auto top = shape.sweep(column + Vec3(0, high.y + 1, 0), {0, -1, 0}, height, probeRadius);
            // The loops cover the bounding box, so columns beside a round or turned shape miss it
            // and stay empty.
            if (!top) continue;
            const auto bottom = shape.sweep(column + Vec3(0, low.y - 1, 0), {0, 1, 0}, height, probeRadius);
            if (!bottom) continue;
            const unsigned short from = level(low.y - 1 + bottom->distance), to = level(high.y + 1 - top->distance);
            const bool standable = walkable && top->normal.y >= kSteepestNormalY;
            // A solid whose two faces round to the same cell still gets a span one cell thick.
            // Ground that is too steep is added as well, so that it blocks without being walkable.
            rcAddSpan(&context, field, x, z, from, std::max<unsigned short>(to, from + 1),
                      standable ? RC_WALKABLE_AREA : RC_NULL_AREA, 1);
        }
    }
}

bool findOpenSpace(rcContext& context, const NavGeometry& geometry, rcCompactHeightfield& open) {
    const Bounds bounds = boundsOf(geometry);
    int width = 0, depth = 0;
    rcCalcGridSize(&bounds.low.x, &bounds.high.x, geometry.cellSize, &width, &depth);
    const Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
    if (!rcCreateHeightfield(&context, *field, width, depth, &bounds.low.x, &bounds.high.x, geometry.cellSize,
                             kCellHeight)) {
        return false;
    }
    // Ground must go in first. Where spans overlap, Recast keeps the area of the newer one, unless
    // the merged top is within one cell of the older top; then walkable wins. An obstacle up to
    // cell 20 added over ground up to cell 10 is therefore unwalkable, while in the reverse order
    // the ground would take over the top at 20 and make it walkable.
    for (const Shape& shape : geometry.ground) addSolid(context, *field, shape, true);
    for (const Shape& shape : geometry.obstacles) addSolid(context, *field, shape, false);
    // Runs once all solids are in, since an obstacle overhead takes headroom too: a top with less
    // than 10 cells, or 2 units, free above it stops being walkable.
    rcFilterWalkableLowHeightSpans(&context, kHeadroomCells, *field);

    // Rounded up, so the margin does not fall short of the clearance: 0.6 at a cell size of 0.5
    // gives 2 cells.
    const int clearanceCells = static_cast<int>(std::ceil(geometry.clearance / geometry.cellSize));
    return rcBuildCompactHeightfield(&context, kHeadroomCells, kClimbCells, *field, open) &&
           rcErodeWalkableArea(&context, clearanceCells, open);
}

bool buildPolygons(const NavGeometry& geometry, rcPolyMesh& polygons, rcPolyMeshDetail& detail) {
    rcContext context(false);
    const Owned<rcCompactHeightfield> open(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    // The order is fixed, as each step reads what the one before it stored. Having no polygons
    // counts as failure here, because Recast itself reports success for an empty mesh.
    return findOpenSpace(context, geometry, *open) && rcBuildDistanceField(&context, *open) &&
           rcBuildRegions(&context, *open, 0, kSmallestIslandCells, kMergedRegionCells) &&
           rcBuildContours(&context, *open, kOutlineErrorCells, kLongestEdgeCells, *outlines) &&
           rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, polygons) && polygons.npolys > 0 &&
           rcBuildPolyMeshDetail(&context, polygons, *open, kDetailSpacingCells * geometry.cellSize, kCellHeight,
                                 detail);
}

bool loadPolygons(dtNavMesh& mesh, rcPolyMesh& polygons, const rcPolyMeshDetail& detail) {
    // Recast leaves the flags to its caller, and Detour's default filter passes only polygons that
    // have one of its included flags set.
    std::fill_n(polygons.flags, polygons.npolys, kWalkableFlag);
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = kHeadroomCells * kCellHeight;
    params.walkableClimb = kClimbCells * kCellHeight;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = polygons.cs;
    params.ch = polygons.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    // On success the mesh owns `data` and frees it; on failure it is still ours to free.
    if (dtStatusSucceed(mesh.init(data, size, DT_TILE_FREE_DATA))) return true;
    dtFree(data);
    return false;
}

}  // namespace

NavMesh::NavMesh()
    : mesh_(std::make_unique<dtNavMesh>()),
      query_(std::make_unique<dtNavMeshQuery>()),
      filter_(std::make_unique<dtQueryFilter>()) {}

// Defined here because the header only declares the Detour types, and deleting them needs their
// full definitions.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::bake(const NavGeometry& geometry) {
    if (geometry.ground.empty() || geometry.cellSize <= 0) return nullptr;
    const Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    const Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    std::unique_ptr<NavMesh> result(new NavMesh);
    if (!buildPolygons(geometry, *polygons, *detail) || !loadPolygons(*result->mesh_, *polygons, *detail) ||
        dtStatusFailed(result->query_->init(result->mesh_.get(), kSearchNodes))) {
        return nullptr;
    }
    result->ground_ = geometry.ground;
    return result;
}

std::optional<NavPoint> NavMesh::nearest(Vec3 point, Vec3 reach) const {
    NavPoint found;
    query_->findNearestPoly(&point.x, &reach.x, filter(), &found.polygon, &found.position.x);
    // Detour only promises that the polygon's bounds are within reach.
    if (!found.polygon || glm::any(glm::greaterThan(glm::abs(found.position - point), reach))) return std::nullopt;
    return found;
}

Vec3 NavMesh::grounded(Vec3 point) const {
    constexpr float kProbe = 1;
    const Vec3 above = point + Vec3(0, kProbe, 0);
    std::optional<float> drop;
    for (const Shape& shape : ground_) {
        // Each hit shortens the next sweep, so the highest ground within one unit above or below
        // the point wins. For a point at 5 the sweep starts at 6, and a floor hit at distance 0.9
        // puts it at 5.1.
        const auto hit = shape.sweep(above, {0, -1, 0}, drop.value_or(2 * kProbe));
        // Distance 0 means that the sweep began in contact with the shape; taking it would lift
        // the point by a whole unit.
        if (hit && hit->distance > 0) drop = hit->distance;
    }
    return drop ? above - Vec3(0, *drop, 0) : point;
}

}  // namespace hw
