#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Model;

/// Makes its object an attachment point on a bone of the nearest model above it. The object stands where
/// the joint is at rest; the models on and below it are drawn moving with the bone.
class ModelSlot : public Component {
public:
    void describe(Fields& fields) override;
    void checkData() override;
    void awake() override { seat(); }

    std::string bone;
    Vec3 offset{};  ///< From the joint.

    /// Puts the object at the joint, at the scale of the model's shape.
    void seat();
    /// Where the bone has carried the slot in the pose now shown. For looks only: it samples the pose.
    Vec3 posedPosition() const;
    /// The change in the world from the bone at rest to the bone as now shown.
    Mat4 movement() const;

private:
    Ref<Model> wearer() const;
    /// -1 if the wearer has no such bone.
    int boneIndex() const;
};

}  // namespace hw
