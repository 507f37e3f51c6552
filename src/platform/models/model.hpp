#pragma once

#include <vector>

#include "platform/animation/animation_player.hpp"
#include "platform/models/mesh.hpp"
#include "platform/models/texture.hpp"
#include "platform/scene/world.hpp"

namespace hw {

class ModelShape;
using ModelShapePtr = std::shared_ptr<const ModelShape>;
void loadValue(ModelShapePtr& value, const Json& json, Loader& loader);

/// Shows a shape from the model kit at its object. The nearest animator on or above the object poses it.
class Model : public Component, public ClipSource {
public:
    /// A new object, named after the shape, that shows it.
    static Ref<Model> create(ModelShapePtr shape, Ref<Object> parent = {});

    void describe(Fields& fields) override;
    void checkData() override;
    void onEnable() override;

    Color tint;             ///< Multiplies every face.
    Color rim{0, 0, 0, 1};  ///< Light added at the outline, for hit flashes; black is none.
    bool shadow = true;
    /// For scenery that a hero can walk behind: it is drawn see-through while it stands between the camera and
    /// what the camera keeps in sight.
    bool fadesInTheWay = false;

    const ModelShapePtr& shape() const { return shape_; }
    void setShape(ModelShapePtr shape);
    /// Null without a shape.
    const Mesh* mesh() const;
    /// The texture that was set, or else the shape's own.
    TexturePtr texture() const;
    void setTexture(TexturePtr texture) { texture_ = std::move(texture); }

    /// Shows a clip whatever the animator does: held at `phase`, or over and over if that is negative.
    /// An empty name hands the model back.
    void showClip(std::string name, float phase = -1);
    /// Samples the pose: for each bone, the matrix from the model at rest to the world.
    void boneMatrices(std::vector<Mat4>& matrices) const;

    const Rig* rig() const override;
    const Clip* findClip(std::string_view name) const override;
    float tempo() const override;

private:
    friend class Models;

    void samplePose(std::span<BonePose> pose) const;
    /// The object's matrix, moved with the bone if it hangs in another model's slot.
    Mat4 placement() const;

    ModelShapePtr shape_;
    TexturePtr texture_;
    std::string clip_;
    float phase_ = -1;
    bool listed_ = false;
};

/// The models of a world that are to be drawn.
class Models : public System {
public:
    /// Those that are live; valid until objects next change.
    const std::vector<Model*>& all();

    void run(Phase phase) override;

private:
    friend class Model;

    void prune();

    std::vector<Ref<Model>> listed_;
    std::vector<Model*> live_;
};

}  // namespace hw
