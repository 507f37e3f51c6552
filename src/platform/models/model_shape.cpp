/*
 * Merges a definition's lineage into one shape: settings are taken layer by layer, the rig's
 * joints are refitted to this shape's proportions, and the mesh is built from the same layers. The
 * rig and joints must be settled before a mesh is built, because the builder takes both. At draw
 * time boneMatrices joins these joints, the posture and the stride with a sampled pose.
 */
#include "platform/models/model_shape.hpp"

#include "platform/animation/definition.hpp"
#include "platform/models/mesh_builder.hpp"
#include "platform/models/painted_texture.hpp"

namespace hw {

const Catalogue& ModelShape::catalogue() {
    static const Catalogue models("models");
    return models;
}

ModelShapePtr ModelShape::named(std::string_view name) {
    return sharedNamed<ModelShape>(name);
}

ModelShape::ModelShape(const Definition& definition) : name_(definition.json().asString()) {
    const auto layers = catalogue().lineage(definition);
    for (const Definition& layer : layers) {
        layer.allow({"base", "rig", "scale", "rot", "palette", "joints", "posture", "clips", "tempo", "texture",
                     "without", "parts"});
        if (layer["rig"].given()) rig_ = sharedFrom<Rig>(layer["rig"]);
        if (layer["texture"].given()) texture_ = sharedFrom<PaintedTexture>(layer["texture"]);
        // The value so far is the fallback, so a layer that leaves a setting out keeps what an
        // earlier layer gave.
        scale_ = layer["scale"].number(scale_);
        tempo_ = layer["tempo"].number(tempo_);
    }
    if (scale_ <= 0 || tempo_ <= 0) definition.fail("scale and tempo must be above zero");
    if (rig_) fitRig(layers);
    // Without a name there is nothing to look the layers up by later, so the mesh is built while
    // they are at hand.
    if (name_.empty()) mesh_ = buildMesh(layers, rig_.get(), joints_);
}

const Mesh& ModelShape::buildNamedMesh() const {
    const Json name(name_);
    return mesh_.emplace(buildMesh(catalogue().lineage(Definition(name, name_)), rig_.get(), joints_));
}

void ModelShape::fitRig(const std::vector<Definition>& layers) {
    std::vector<Bone> bones = rig_->bones();
    for (const auto& [name, clip] : rig_->clips()) clips_[name] = clip.get();
    for (const Definition& layer : layers) {
        for (const auto& [name, joint] : layer["joints"].members()) {
            const int bone = rig_->findBone(name);
            if (bone < 0) joint.fail("unknown bone");
            // A joint given for a right bone also places its twin, mirrored in x: (0.2, 1, 0) puts
            // the twin at (-0.2, 1, 0).
            if (name.ends_with('R')) bones[bones[bone].twin].joint = joint.vec3() * Vec3(-1, 1, 1);
            bones[bone].joint = joint.vec3();
        }
        for (const auto& [name, clip] : layer["clips"].members()) {
            // Looked up among the rig's own clips and not in clips_, so replacements do not chain
            // and two clips can swap names.
            const auto found = rig_->clips().find(clip.text());
            if (found == rig_->clips().end()) clip.fail("unknown clip");
            clips_[name] = found->second.get();
        }
        const Rig::PartialPose posture = rig_->readPose(layer["posture"]);
        for (std::size_t bone = 0; bone < bones.size(); ++bone) {
            if (const auto& angles = posture[bone])
                posture_[bone] = fromEuler((*angles)[0], (*angles)[1], (*angles)[2]);
        }
    }
    // Joints are stored relative to the parent and summed here, so the rig must list parents
    // before their children. With scale 2, a root at height 1 and a child 0.5 above it land at 2
    // and 3.
    joints_.clear();
    for (const Bone& bone : bones)
        joints_.push_back(bone.joint * scale_ + (bone.parent < 0 ? Vec3(0) : joints_[bone.parent]));
    const int measure = rig_->measure();
    // A measuring bone of height 0.4 where the rig has 0.8 halves the moves of clips at scale 1.
    stride_ = measure < 0 ? scale_ : scale_ * bones[measure].joint.y / rig_->bones()[measure].joint.y;
}

const Clip* ModelShape::findClip(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

void ModelShape::boneMatrices(const Pose& pose, const Mat4& placement, std::vector<Mat4>& matrices) const {
    matrices.assign(joints_.size(), placement);
    if (!rig_) return;
    for (std::size_t bone = 0; bone < joints_.size(); ++bone) {
        glm::mat3 turn = glm::mat3_cast(posture_[bone] * pose[bone].rotation);
        for (int axis = 0; axis < 3; ++axis) turn[axis] *= pose[bone].scale[axis];
        Mat4 local(turn);
        // Subtracting the turned joint makes the bone turn about its joint instead of the model's
        // origin: a vertex at the joint ends up displaced by the move alone.
        local[3] = Vec4(joints_[bone] + pose[bone].move * stride_ - turn * joints_[bone], 1);
        const int parent = rig_->bones()[bone].parent;
        matrices[bone] = (parent < 0 ? placement : matrices[parent]) * local;
    }
}

void loadValue(ModelShapePtr& value, const Json& json, Loader& loader) {
    readField(json, loader,
              [&](const Definition& shape) { value = shape.given() ? sharedFrom<ModelShape>(shape) : nullptr; });
}

}  // namespace hw
