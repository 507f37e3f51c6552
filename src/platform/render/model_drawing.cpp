/*
 * Collects the triangles of the models in view, with their shadows, and draws them by layer.
 * `prepare` takes one model at a time: `pose` writes its points and normals in the world into
 * shared buffers, which `opacityOf`, `addFaces` and `addShadow` then read, so it has to come
 * first. Faces are sorted into one layer without a texture and one for each texture revision, each
 * split into solid and translucent. After all models the batches are uploaded, ready for
 * `drawSolid` and `drawTranslucent`.
 */
#include "platform/render/model_drawing.hpp"

#include "platform/models/model.hpp"
#include "platform/render/sight_line.hpp"
#include "platform/render/world_shaders.hpp"
#include "platform/visuals/terrain.hpp"

namespace hw {
namespace {

/// With more faces than this in view, small models get round shadows in place of true ones; they get
/// the true ones back at a lower count, so that a crowd on the limit does not flicker.
constexpr std::size_t kCrowdFaces = 42'000, kCrowdGoneFaces = 32'000;
constexpr float kSmallModelHeight = 3.5f;
constexpr float kShadowLift = 0.05f;

float largestScale(const Model& model) {
    // A mirrored model has a negative scale, hence the absolute values.
    const Vec3 scale = glm::abs(model.object().worldScale());
    return std::max({scale.x, scale.y, scale.z});
}

bool mayBeSeen(const Model& model, const Frustum& frustum) {
    if (!model.mesh() || model.tint.a <= 0) return false;
    constexpr float kRoomForPoseAndShadow = 1.6f, kRoomForSlot = 2;
    // Measured from the model's own position, so the sphere holds the mesh however it is turned. A
    // centre 1 away, a radius of 2 and a scale of 2 give a reach of 6, and a tested radius of 11.6
    // with the room added.
    const float reach = (length(model.mesh()->centre()) + model.mesh()->radius()) * largestScale(model);
    return frustum.touchesSphere(model.position(), reach * kRoomForPoseAndShadow + kRoomForSlot);
}

}  // namespace

void ModelDrawing::prepare(std::span<Model* const> models, const View& view, Vec3 sunDirection,
                           std::optional<Vec3> sight) {
    const Frustum frustum(view);
    // A cast shadow divides by the sun's downward slope, so a level or rising direction must not
    // get that far.
    const bool castsShadows = sunDirection.y < 0;
    std::size_t faces = 0;
    for (const Model* model : models) {
        if (!mayBeSeen(*model, frustum)) continue;
        faces += model->mesh()->faces.size();
        pose(*model);
        addFaces(*model, view.position, opacityOf(*model, view.position, sight));
        if (castsShadows && model->shadow) addShadow(*model, sunDirection);
    }
    // The count is complete only after the loop, so shadows follow the previous call's verdict.
    // 35,000 faces keep a crowd going but do not start one.
    if (castsShadows) crowded_ = faces > (crowded_ ? kCrowdGoneFaces : kCrowdFaces);

    for (Batch* batch : {&shadows_, &untextured_.solid, &untextured_.translucent}) batch->upload();
    for (auto& [revision, layer] : textured_) {
        layer.solid.upload();
        layer.translucent.upload();
    }
}

void ModelDrawing::pose(const Model& model) {
    const Mesh& mesh = *model.mesh();
    model.boneMatrices(bones_);
    // Resizing does not wipe what the previous model left, so the mesh's runs have to cover every
    // vertex and face.
    points_.resize(mesh.vertices.size());
    normals_.resize(mesh.faces.size());
    for (const Mesh::Run& run : mesh.runs) {
        const glm::mat3 axes(bones_[run.bone]);
        const Vec3 offset(bones_[run.bone][3]);
        for (int i = run.firstVertex; i < run.firstVertex + run.vertexCount; ++i) {
            points_[i] = axes * mesh.vertices[i].position + offset;
        }
        // The cofactors keep normals upright on a squashed or mirrored bone.
        glm::mat3 turn(cross(axes[1], axes[2]), cross(axes[2], axes[0]), cross(axes[0], axes[1]));
        // This product is the determinant, negative on a mirrored bone, where the cofactors would
        // turn normals inwards. A mirror along x would send an upward normal down; the change of
        // sign sets it right. Lengths are not kept, so `addFaces` normalises.
        if (dot(turn[0], axes[0]) < 0) turn = -turn;
        for (int i = run.firstFace; i < run.firstFace + run.faceCount; ++i) normals_[i] = turn * mesh.faces[i].normal;
    }
}

void ModelDrawing::stepFading() {
    fading_.step();
}

float ModelDrawing::opacityOf(const Model& model, Vec3 eye, std::optional<Vec3> sight) {
    if (!model.fadesInTheWay) return 1;
    if (sight) {
        // The box encloses the points as posed, so it follows the model's movement. It is only
        // needed while there is a sight line to test.
        Vec3 lower{INFINITY}, upper{-INFINITY};
        for (const Vec3& point : points_) {
            lower = glm::min(lower, point);
            upper = glm::max(upper, point);
        }
        const auto [near, far] = grazedBox(lower, upper);
        // The report comes before the opacity is read, so `fading_` knows of it when asked.
        if (crossesBox(eye, *sight, near, far)) fading_.inTheWay(&model);
    }
    return fading_.opacityOf(&model);
}

void ModelDrawing::addFaces(const Model& model, Vec3 eye, float opacity) {
    const Mesh& mesh = *model.mesh();
    const float alpha = model.tint.a * opacity;
    // Chosen for the model as a whole: the tint's alpha and the fading together decide which batch
    // takes its faces.
    const auto batch = alpha < 1 ? &Layer::translucent : &Layer::solid;
    Triangles& plain = (untextured_.*batch).triangles;
    // Asking for the layer also marks its texture as used, so a mesh without textured faces does
    // not ask. A model with no texture set falls back to the plain layer.
    Triangles& textured = mesh.textured ? (layerOf(model.texture()).*batch).triangles : plain;
    const Packed rim = pack({rgb(model.rim), 0});
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        const Face& face = mesh.faces[i];
        // Faces turned away from the eye are dropped here. The negated test also drops a face
        // whose normal collapsed to zero or is not a number, which could not be normalised below.
        if (!(dot(normals_[i], eye - points_[face.corners[0]]) > 0)) continue;
        const Packed color = pack({face.color * rgb(model.tint), alpha});
        const Packed surface = packSurface(glm::normalize(normals_[i]), face.glows);
        // Corners are not shared between faces, since colour and normal belong to the face.
        for (const std::uint16_t corner : face.corners) {
            (face.textured ? textured : plain)
                .push_back({points_[corner], color, surface, rim, mesh.vertices[corner].uv});
        }
    }
}

void ModelDrawing::addShadow(const Model& model, Vec3 sunDirection) {
    const Mesh& mesh = *model.mesh();
    const float ground = Terrain::groundHeight(model.position()) + kShadowLift;
    const Vec3 extent = (mesh.upper - mesh.lower) * largestScale(model);
    if (!crowded_ || extent.y > kSmallModelHeight) return addCastShadow(mesh, sunDirection, ground);
    // The round shadow moves away from the sun by a quarter of the height. It is left out when
    // even the top of the model is below the ground.
    const Vec3 middle = model.position() + flattened(sunDirection) * (extent.y * 0.25f);
    if (model.position().y + extent.y > ground) addRoundShadow(withY(middle, ground), (extent.x + extent.z) * 0.26f);
}

void ModelDrawing::addCastShadow(const Mesh& mesh, Vec3 sunDirection, float ground) {
    // Scaled so that it falls by one unit: a sun of (1, -2, 0) gives (0.5, -1, 0), and a point 3
    // above the ground lands 1.5 further along x.
    const Vec3 slant = sunDirection / -sunDirection.y;
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        // Faces lit by the sun are enough to fill the outline of a closed mesh; those turned away
        // would cover the same ground twice.
        if (dot(normals_[i], sunDirection) >= 0) continue;
        const auto& corners = mesh.faces[i].corners;
        if (std::ranges::all_of(corners, [&](int corner) { return points_[corner].y <= ground; })) continue;
        for (const std::uint16_t corner : corners) {
            const Vec3 point = points_[corner];
            // A point below the ground is not moved sideways, only lifted to the shadow's plane.
            shadows_.triangles.push_back({withY(point + slant * std::max(point.y - ground, 0.f), ground)});
        }
    }
}

void ModelDrawing::addRoundShadow(Vec3 middle, float radius) {
    constexpr int kSides = 8;
    const auto corner = [&](int index) {
        const float angle = 2 * kPi * index / kSides;
        return DrawVertex{middle + Vec3(std::sin(angle), 0, std::cos(angle)) * radius};
    };
    // Three quads that share corner 0 fill the octagon: 0 1 2 3, 0 3 4 5 and 0 5 6 7.
    for (int i = 2; i < kSides; i += 2) addQuad(shadows_.triangles, corner(0), corner(i - 1), corner(i), corner(i + 1));
}

ModelDrawing::Layer& ModelDrawing::layerOf(const TexturePtr& texture) {
    if (!texture) return untextured_;
    // The key is the revision, so models that share a texture share a layer, and changed pixels
    // get a new layer while the old one falls out of use.
    const auto [entry, isNew] = textured_.try_emplace(texture->revision());
    if (isNew) entry->second.texture.upload(texture->width(), texture->height(), texture->pixels().data());
    entry->second.used = true;
    return entry->second;
}

void ModelDrawing::forgetUnusedTextures() {
    // Drops the layers that no model has asked for since the last call, then resets the marks.
    // Calling it twice with no `prepare` between would drop them all.
    std::erase_if(textured_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [revision, layer] : textured_) layer.used = false;
}

void ModelDrawing::drawSolid(const WorldShaders& shaders, DrawStatistics& statistics) const {
    draw(&Layer::solid, shaders, statistics);
}

void ModelDrawing::drawTranslucent(const WorldShaders& shaders, DrawStatistics& statistics) const {
    draw(&Layer::translucent, shaders, statistics);
}

void ModelDrawing::draw(Batch Layer::*batch, const WorldShaders& shaders, DrawStatistics& statistics) const {
    shaders.lit.use();
    (untextured_.*batch).draw(statistics);
    shaders.litTextured.use();
    // Each layer has its own texture, which must be bound before its batch is drawn.
    for (const auto& [revision, layer] : textured_) {
        layer.texture.bind();
        (layer.*batch).draw(statistics);
    }
}

}  // namespace hw
