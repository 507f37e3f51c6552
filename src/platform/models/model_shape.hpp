#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/animation/rig.hpp"
#include "platform/models/mesh.hpp"
#include "platform/models/texture.hpp"

namespace hw {

class Json;
class Loader;

/// What a model looks like: rigid coloured parts on the bones of a rig, in its own proportions.
/// Authored in data/models, and shared by every object that shows it.
class ModelShape {
public:
    explicit ModelShape(const Definition& definition);
    static const Catalogue& catalogue();
    /// Throws DataError for an unknown name.
    static std::shared_ptr<const ModelShape> named(std::string_view name);

    /// Empty for a shape that is spelled out where it is used.
    const std::string& name() const { return name_; }
    /// A named shape builds it when first asked, as a scene links hundreds that it never shows. Throws DataError.
    const Mesh& mesh() const { return mesh_ ? *mesh_ : buildNamedMesh(); }
    const TexturePtr& texture() const { return texture_; }
    float scale() const { return scale_; }

    /// Null for a model of one piece, whose only bone is 0.
    const Rig* rig() const { return rig_.get(); }
    int boneCount() const { return static_cast<int>(joints_.size()); }
    /// Where the bone's joint lies in the model at rest.
    Vec3 joint(int bone) const { return joints_.at(static_cast<std::size_t>(bone)); }
    /// The rig's clip of that name, or the one that this model plays in its place; null if there is none.
    const Clip* findClip(std::string_view name) const;
    /// How much faster than the rig's own pace its clips run, where a state sets no length.
    float tempo() const { return tempo_; }

    /// For each bone, the matrix that takes a vertex at rest into `pose` and then through `placement`.
    void boneMatrices(const Pose& pose, const Mat4& placement, std::vector<Mat4>& matrices) const;

private:
    void fitRig(const std::vector<Definition>& layers);
    const Mesh& buildNamedMesh() const;

    std::string name_;
    mutable std::optional<Mesh> mesh_;
    TexturePtr texture_;
    std::shared_ptr<const Rig> rig_;
    std::vector<Vec3> joints_{Vec3(0)};
    std::array<Quat, kMaxBones> posture_{};
    std::map<std::string, const Clip*, std::less<>> clips_;
    float scale_ = 1;
    float stride_ = 1;  ///< Scales the moves of clips to this model's size.
    float tempo_ = 1;
};

using ModelShapePtr = std::shared_ptr<const ModelShape>;

/// As a field: a name in data/models, a definition, or null.
void loadValue(ModelShapePtr& value, const Json& json, Loader& loader);

}  // namespace hw
