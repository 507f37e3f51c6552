/*
 * Bakes each terrain into square chunks of ground, shadow and scenery triangles, then draws the
 * chunks that touch the view. `prepare` comes first in each picture: it drops and makes bakes,
 * collects the visible chunks and moves the fading on, and the draw calls only read what it left.
 * Tall pieces also keep a copy of their corners, so that one in the way can be left out of its
 * chunk's batch and blended separately. The visible list and the fades hold plain pointers into
 * the bakes, so they must be cleared when a bake goes.
 */
#include "platform/render/terrain_drawing.hpp"

#include "platform/render/ground_mesh.hpp"
#include "platform/render/sight_line.hpp"
#include "platform/visuals/scenery.hpp"
#include "platform/visuals/terrain.hpp"

namespace hw {
namespace {

constexpr int kChunkCells = 9;
constexpr float kChunkSide = kChunkCells * kGroundCell;
/// Grass, flowers and pebbles are lower than this.
constexpr float kGroundCoverHeight = 0.75f;
/// How far shadows are pulled toward the camera, so that they do not sink into uneven ground.
constexpr float kShadowPull = 1.5f;
/// Scenery this tall can hide a hero, so it fades while it stands in the way.
constexpr float kTallScenery = 2.2f;

// Rounds down rather than toward zero, so that points just below zero fall in chunk -1 and do not
// share chunk 0.
glm::ivec2 chunkOf(Vec2 point) {
    return glm::floor(point / kChunkSide);
}

// Appends the piece's triangles relative to the terrain. `Chunk::finish` moves them to their place
// in the world later.
void addPiece(const SceneryPiece& piece, Triangles& triangles) {
    const Mesh& mesh = *piece.mesh;
    const Quat turn = fromYaw(piece.yaw);
    // Ground cover is lit nearly like the ground, or it would show as dark specks.
    const Vec3 upward = mesh.upper.y < kGroundCoverHeight ? kUp * 1.2f : Vec3(0);
    for (const Face& face : mesh.faces) {
        const Packed surface = packSurface(normalized(turn * face.normal + upward), face.glows);
        for (const std::uint16_t corner : face.corners) {
            const Vec3 point = mesh.vertices[corner].position;
            // Less light gets to the foot of a thing, which also seats it on the ground.
            const float openness = face.glows ? 1 : lerp(0.88f, 1.08f, point.y / mesh.upper.y);
            triangles.push_back({piece.position + turn * point * piece.scale,
                                 pack({face.color * piece.brightness * openness, 1}), surface});
        }
    }
}

/// Casts the sunny faces on the plane that touches the ground under the shadow's middle.
void addShadow(const SceneryPiece& piece, const Land& land, Vec3 sunDirection, Triangles& triangles) {
    const Mesh& mesh = *piece.mesh;
    const float height = mesh.upper.y * piece.scale;
    if (mesh.upper.y < kGroundCoverHeight) return;
    // The sun's direction points down, so dividing by its negative y and subtracting moves along
    // the light. With a direction of (0.6, -0.8, 0) and a height of 4, the middle lies 1.5 further
    // along x, half of the way to the tip's shadow at 3.
    const Vec2 middle =
        Vec2(piece.position.x, piece.position.z) - Vec2(sunDirection.x, sunDirection.z) / sunDirection.y * height / 2.f;
    const Vec3 anchor{middle.x, land.heightAt(middle), middle.y};
    // An upward normal of the ground, not of unit length, from the change in height over one unit
    // along x and z. Ground that rises by 0.2 along x gives (-0.2, 1, 0).
    const Vec3 slope{anchor.y - land.heightAt(middle + Vec2(1, 0)), 1, anchor.y - land.heightAt(middle + Vec2(0, 1))};
    constexpr float kGrazing = -0.25f;
    const float approach = dot(sunDirection, slope);
    // Light that comes in too flat, or from behind the slope, casts no shadow. This also keeps the
    // division below away from zero.
    if (approach > kGrazing) return;

    const Quat turn = fromYaw(piece.yaw);
    for (const Face& face : mesh.faces) {
        // The faces toward the sun already give the whole outline of a closed shape, so the others
        // would only cover the same ground twice.
        if (dot(turn * face.normal, sunDirection) >= 0) continue;
        for (const std::uint16_t corner : face.corners) {
            const Vec3 point = piece.position + turn * mesh.vertices[corner].position * piece.scale;
            // Slides the point along the light until it meets the plane. On flat ground, a point 2
            // above it with a sun y of -0.8 takes -2 / -0.8 = 2.5 steps of the sun's direction.
            triangles.push_back(
                {.position = point + sunDirection * (dot(anchor - point, slope) / approach), .uv{kShadowPull, 0}});
        }
    }
}

}  // namespace

/// A tall piece of a chunk's scenery: where it is, and where its corners are in the chunk's batch.
struct TerrainDrawing::Standing {
    Vec3 lower{INFINITY}, upper{-INFINITY};
    // Counted in corners, not triangles, within the chunk's scenery batch.
    std::size_t first = 0, count = 0;
    Triangles corners;  ///< kept to draw it see-through
};

// The bounds take in all three batches, so a chunk stays visible while only a shadow reaching out
// of it is in view.
struct TerrainDrawing::Chunk {
    Batch ground, shadows, scenery;
    std::vector<Standing> standing;
    Vec3 lower{INFINITY}, upper{-INFINITY};

    void finish(Vec3 origin) {
        for (Batch* batch : {&ground, &shadows, &scenery}) {
            for (DrawVertex& vertex : batch->triangles) {
                vertex.position += origin;
                lower = glm::min(lower, vertex.position);
                upper = glm::max(upper, vertex.position);
            }
            // Must follow the move to the origin, since the sight test compares world positions,
            // and comes before the upload, while the corners are at hand.
            if (batch == &scenery) keepStanding();
            batch->upload();
            batch->triangles.shrink_to_fit();
        }
    }

    void keepStanding() {
        for (Standing& piece : standing) {
            const auto begin = scenery.triangles.begin() + static_cast<std::ptrdiff_t>(piece.first);
            piece.corners.assign(begin, begin + static_cast<std::ptrdiff_t>(piece.count));
            for (const DrawVertex& corner : piece.corners) {
                piece.lower = glm::min(piece.lower, corner.position);
                piece.upper = glm::max(piece.upper, corner.position);
            }
            // Narrowed only after all corners are measured: a box 2 wide loses 0.3 on either side
            // and keeps its height.
            std::tie(piece.lower, piece.upper) = grazedBox(piece.lower, piece.upper);
        }
    }
};

// One terrain's chunks for one origin and sun direction. The land is held weakly, so that this
// cache does not keep it alive and `prepare` can tell when it is gone.
struct TerrainDrawing::Baked {
    Baked(const std::shared_ptr<const Land>& from, Vec3 at, Vec3 sun) : land(from), origin(at), sunDirection(sun) {
        // Both end chunks count, hence the 1: chunks -1 to 2 make 4.
        const glm::ivec2 first = chunkOf(from->lower()), count = chunkOf(from->upper()) - first + 1;
        chunks = std::vector<Chunk>(count.x * count.y);
        for (int i = 0; i < count.x * count.y; ++i) {
            // Chunks are numbered row by row: with 3 to a row, chunk 4 is the second of the second
            // row. Scenery below is placed by the same rule.
            const glm::ivec2 cell = (first + glm::ivec2(i % count.x, i / count.x)) * kChunkCells;
            addGround(*from, cell, cell + kChunkCells, chunks[i].ground.triangles);
        }
        for (const SceneryPiece& piece : placeScenery(*from)) {
            // A piece that stands beyond the grid goes into the nearest chunk at its edge.
            const glm::ivec2 place =
                glm::clamp(chunkOf({piece.position.x, piece.position.z}) - first, {0, 0}, count - 1);
            Chunk& chunk = chunks[place.y * count.x + place.x];
            const std::size_t first = chunk.scenery.triangles.size();
            addPiece(piece, chunk.scenery.triangles);
            if (piece.mesh->upper.y * piece.scale >= kTallScenery) {
                // Pieces are recorded as they are appended, so their ranges ascend and never
                // overlap, which `drawScenery` relies on.
                chunk.standing.push_back({.first = first, .count = chunk.scenery.triangles.size() - first});
            }
            addShadow(piece, *from, sunDirection, chunk.shadows.triangles);
        }
        // Only once all the scenery is placed, as a piece may land in any chunk.
        for (Chunk& chunk : chunks) chunk.finish(origin);
    }

    std::weak_ptr<const Land> land;
    Vec3 origin, sunDirection;
    std::vector<Chunk> chunks;
};

// Defined here, where `Baked` is complete, because the owning pointers need the whole type to
// destroy it.
TerrainDrawing::TerrainDrawing() = default;
TerrainDrawing::~TerrainDrawing() = default;

const TerrainDrawing::Baked& TerrainDrawing::baked(Terrain& terrain, Vec3 sunDirection) {
    auto found = std::ranges::find(baked_, terrain.land(), [](const auto& baked) { return baked->land.lock(); });
    // The new slot is still empty, and the next test takes that as a reason to bake.
    if (found == baked_.end()) found = baked_.emplace(found);
    if (!*found || (*found)->origin != terrain.position() || (*found)->sunDirection != sunDirection) {
        // The fades are keyed by the address of pieces that a new bake may replace, so none may
        // outlast it.
        fading_.clear();
        *found = std::make_unique<Baked>(terrain.land(), terrain.position(), sunDirection);
    }
    return **found;
}

void TerrainDrawing::prepare(const View& view, Vec3 sunDirection, std::optional<Vec3> sight) {
    // Emptied before any bake is erased, since it points at their chunks.
    visible_.clear();
    if (std::erase_if(baked_, [](const auto& baked) { return baked->land.expired(); }) > 0) fading_.clear();
    const Frustum frustum(view);
    for (Terrain* terrain : Terrain::live()) {
        for (const Chunk& chunk : baked(*terrain, sunDirection).chunks) {
            if (frustum.touchesBox(chunk.lower, chunk.upper)) visible_.push_back(&chunk);
        }
    }
    fade(view, sight);
}

void TerrainDrawing::fade(const View& view, std::optional<Vec3> sight) {
    // Steps back before the sight test, even with no `sight`, so that pieces can recover. One in
    // the way gains 0.14 and loses 0.28: it goes from 1 to 0.72, 0.58, 0.44 and then stays at 0.3.
    fading_.step();
    if (sight) {
        for (const Chunk* chunk : visible_) {
            for (const Standing& piece : chunk->standing) {
                if (crossesBox(view.position, *sight, piece.lower, piece.upper)) fading_.inTheWay(&piece);
            }
        }
    }
}

void TerrainDrawing::drawGround(DrawStatistics& statistics) const {
    for (const Chunk* chunk : visible_) chunk->ground.draw(statistics);
}

void TerrainDrawing::drawShadows(DrawStatistics& statistics) const {
    for (const Chunk* chunk : visible_) chunk->shadows.draw(statistics);
}

// Draws the stretches between fading pieces. If a batch of 900 corners has a fading piece at 300
// with 120 corners, it draws 300 from 0 and then 480 from 420.
void TerrainDrawing::drawScenery(DrawStatistics& statistics) const {
    for (const Chunk* chunk : visible_) {
        // The pieces that fade are left out, in the order in which they lie in the batch.
        std::size_t drawn = 0;
        for (const Standing& piece : chunk->standing) {
            if (!fading_.contains(&piece)) continue;
            chunk->scenery.draw(statistics, drawn, piece.first - drawn);
            drawn = piece.first + piece.count;
        }
        // Still zero only if nothing in the chunk fades, and then one call draws it whole.
        if (drawn == 0) {
            chunk->scenery.draw(statistics);
        } else {
            chunk->scenery.draw(statistics, drawn, chunk->scenery.uploaded() - drawn);
        }
    }
}

void TerrainDrawing::drawFadedScenery(DrawStatistics& statistics) {
    for (const auto& [piece, opacity] : fading_) {
        // Alpha is the top byte of the packed colour: an opacity of 0.3 gives 77, put in place of
        // the opaque value while the other three bytes stay.
        const std::uint32_t alpha = static_cast<std::uint32_t>(opacity * 255 + 0.5f) << 24;
        // Taken by value, so that the corners kept with the piece remain opaque for the next
        // picture.
        for (DrawVertex corner : piece->corners) {
            corner.color = (corner.color & 0x00ffffffu) | alpha;
            faded_.triangles.push_back(corner);
        }
    }
    // All fading pieces share one batch, so they are uploaded and drawn together.
    faded_.upload();
    faded_.draw(statistics);
}

}  // namespace hw
