/*
 * Pins an object to a bone of a model above it: seat places it at the joint at rest, and movement
 * tells how the shown pose has carried that bone. Without a matching bone, seat leaves the object
 * alone and movement is the identity.
 */
#include "platform/models/model_slot.hpp"

#include "platform/base/data_files.hpp"
#include "platform/models/model.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(ModelSlot);

void ModelSlot::describe(Fields& fields) {
    HW_FIELDS(bone, offset);
}

void ModelSlot::checkData() {
    if (wearer() && wearer()->shape() && boneIndex() < 0) {
        throw DataError(fmt::format("{}: the model has no bone \"{}\"", object().path(), bone));
    }
}

Ref<Model> ModelSlot::wearer() const {
    const Ref<Object> parent = object().parent();
    // The search starts at the parent, so a model on the slot's own object is not taken for its
    // wearer.
    return parent ? parent->getInParents<Model>() : nullptr;
}

int ModelSlot::boneIndex() const {
    const Ref<Model> model = wearer();
    return model && model->rig() ? model->rig()->findBone(bone) : -1;
}

void ModelSlot::seat() {
    const int index = boneIndex();
    if (index < 0) return;
    const Ref<Model> model = wearer();
    const ModelShape& shape = *model->shape();
    const Vec3 place = shape.joint(index) + offset * shape.scale();
    if (object().parent() == &model->object()) {
        object().setLocalPosition(place);
    } else {
        object().setPosition(model->object().toWorld(place));
    }
    object().setLocalScale(Vec3(shape.scale()));
}

Vec3 ModelSlot::posedPosition() const {
    return movement() * Vec4(position(), 1);
}

Mat4 ModelSlot::movement() const {
    const int index = boneIndex();
    if (index < 0) return Mat4(1);
    const Ref<Model> model = wearer();
    const Mat4 rest = model->object().worldMatrix();
    // A model flattened to zero scale has no inverse.
    if (glm::determinant(rest) == 0) return Mat4(1);
    std::vector<Mat4> matrices;
    model->boneMatrices(matrices);
    // Undoing the rest placement first turns a model-to-world matrix into a change within the
    // world.
    return matrices[index] * glm::inverse(rest);
}

}  // namespace hw
