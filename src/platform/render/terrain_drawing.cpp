#include "platform/render/terrain_drawing.hpp"

#include "platform/render/ground_mesh.hpp"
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

glm::ivec2 chunkOf(Vec2 point) {
    return glm::floor(point / kChunkSide);
}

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
    const Vec2 middle =
        Vec2(piece.position.x, piece.position.z) - Vec2(sunDirection.x, sunDirection.z) / sunDirection.y * height / 2.f;
    const Vec3 anchor{middle.x, land.heightAt(middle), middle.y};
    const Vec3 slope{anchor.y - land.heightAt(middle + Vec2(1, 0)), 1, anchor.y - land.heightAt(middle + Vec2(0, 1))};
    constexpr float kGrazing = -0.25f;
    const float approach = dot(sunDirection, slope);
    if (approach > kGrazing) return;

    const Quat turn = fromYaw(piece.yaw);
    for (const Face& face : mesh.faces) {
        if (dot(turn * face.normal, sunDirection) >= 0) continue;
        for (const std::uint16_t corner : face.corners) {
            const Vec3 point = piece.position + turn * mesh.vertices[corner].position * piece.scale;
            triangles.push_back(
                {.position = point + sunDirection * (dot(anchor - point, slope) / approach), .uv{kShadowPull, 0}});
        }
    }
}

}  // namespace

struct TerrainDrawing::Chunk {
    Batch ground, shadows, scenery;
    Vec3 lower{INFINITY}, upper{-INFINITY};

    void finish(Vec3 origin) {
        for (Batch* batch : {&ground, &shadows, &scenery}) {
            for (DrawVertex& vertex : batch->triangles) {
                vertex.position += origin;
                lower = glm::min(lower, vertex.position);
                upper = glm::max(upper, vertex.position);
            }
            batch->upload();
            batch->triangles.shrink_to_fit();
        }
    }
};

struct TerrainDrawing::Baked {
    Baked(const std::shared_ptr<const Land>& from, Vec3 at, Vec3 sun) : land(from), origin(at), sunDirection(sun) {
        const glm::ivec2 first = chunkOf(from->lower()), count = chunkOf(from->upper()) - first + 1;
        chunks = std::vector<Chunk>(count.x * count.y);
        for (int i = 0; i < count.x * count.y; ++i) {
            const glm::ivec2 cell = (first + glm::ivec2(i % count.x, i / count.x)) * kChunkCells;
            addGround(*from, cell, cell + kChunkCells, chunks[i].ground.triangles);
        }
        for (const SceneryPiece& piece : placeScenery(*from)) {
            const glm::ivec2 place =
                glm::clamp(chunkOf({piece.position.x, piece.position.z}) - first, {0, 0}, count - 1);
            Chunk& chunk = chunks[place.y * count.x + place.x];
            addPiece(piece, chunk.scenery.triangles);
            addShadow(piece, *from, sunDirection, chunk.shadows.triangles);
        }
        for (Chunk& chunk : chunks) chunk.finish(origin);
    }

    std::weak_ptr<const Land> land;
    Vec3 origin, sunDirection;
    std::vector<Chunk> chunks;
};

TerrainDrawing::TerrainDrawing() = default;
TerrainDrawing::~TerrainDrawing() = default;

const TerrainDrawing::Baked& TerrainDrawing::baked(Terrain& terrain, Vec3 sunDirection) {
    auto found = std::ranges::find(baked_, terrain.land(), [](const auto& baked) { return baked->land.lock(); });
    if (found == baked_.end()) found = baked_.emplace(found);
    if (!*found || (*found)->origin != terrain.position() || (*found)->sunDirection != sunDirection) {
        *found = std::make_unique<Baked>(terrain.land(), terrain.position(), sunDirection);
    }
    return **found;
}

void TerrainDrawing::prepare(const View& view, Vec3 sunDirection) {
    visible_.clear();
    std::erase_if(baked_, [](const auto& baked) { return baked->land.expired(); });
    const Frustum frustum(view);
    for (Terrain* terrain : Terrain::live()) {
        for (const Chunk& chunk : baked(*terrain, sunDirection).chunks) {
            if (frustum.touchesBox(chunk.lower, chunk.upper)) visible_.push_back(&chunk);
        }
    }
}

void TerrainDrawing::drawGround(DrawStatistics& statistics) const {
    for (const Chunk* chunk : visible_) chunk->ground.draw(statistics);
}

void TerrainDrawing::drawShadows(DrawStatistics& statistics) const {
    for (const Chunk* chunk : visible_) chunk->shadows.draw(statistics);
}

void TerrainDrawing::drawScenery(DrawStatistics& statistics) const {
    for (const Chunk* chunk : visible_) chunk->scenery.draw(statistics);
}

}  // namespace hw
