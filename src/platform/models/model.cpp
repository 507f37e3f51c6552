/*
 * Shows a shape on an object: picks its texture, samples its pose and produces the matrices that
 * place its bones. Values set on the model come before those of the shape, and most questions have
 * a plain answer while there is no shape. Enabled models enter themselves in the list of Models,
 * which drops them again when it is pruned; listed_ on the model keeps the two in step.
 */
#include "platform/models/model.hpp"

#include "platform/base/data_files.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/models/model_slot.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"

namespace hw {

HW_COMPONENT(Model);

Ref<Model> Model::create(ModelShapePtr shape, Ref<Object> parent) {
    const Ref<Model> model = Object::create(shape ? shape->name() : "", parent)->add<Model>();
    model->setShape(std::move(shape));
    return model;
}

void Model::describe(Fields& fields) {
    fields.add("shape", shape_);
    fields.add("texture", texture_);
    fields.add("clip", clip_);
    fields.add("phase", phase_);
    HW_FIELDS(tint, rim, shadow, fadesInTheWay);
}

void Model::checkData() {
    if (!clip_.empty() && !findClip(clip_))
        throw DataError(fmt::format("{}: the model has no clip \"{}\"", object().path(), clip_));
}

void Model::onEnable() {
    // The flag prevents a second entry when a model is disabled and enabled again before a
    // pruning.
    if (!std::exchange(listed_, true)) world().system<Models>().listed_.emplace_back(this);
}

void Model::setShape(ModelShapePtr shape) {
    shape_ = std::move(shape);
    // The slots below were seated on the old shape, so they have to be seated again on the new
    // one.
    for (const Ref<ModelSlot>& slot : object().getAllInChildren<ModelSlot>()) slot->seat();
}

const Mesh* Model::mesh() const {
    return shape_ ? &shape_->mesh() : nullptr;
}

TexturePtr Model::texture() const {
    return texture_ || !shape_ ? texture_ : shape_->texture();
}

const Rig* Model::rig() const {
    return shape_ ? shape_->rig() : nullptr;
}

const Clip* Model::findClip(std::string_view name) const {
    return shape_ ? shape_->findClip(name) : nullptr;
}

float Model::tempo() const {
    return shape_ ? shape_->tempo() : 1;
}

void Model::showClip(std::string name, float phase) {
    clip_ = std::move(name);
    phase_ = phase;
}

void Model::boneMatrices(std::vector<Mat4>& matrices) const {
    // A shape without a rig, or no shape, still gives one matrix, the placement of the whole.
    if (!rig()) return matrices.assign(1, placement());
    Pose pose;
    samplePose(std::span(pose).first(shape_->boneCount()));
    shape_->boneMatrices(pose, placement(), matrices);
}

void Model::samplePose(std::span<BonePose> pose) const {
    const Ref<AnimationPlayer> player = object().getInParents<AnimationPlayer>();
    // A clip named on the model takes precedence over the controller.
    if (player && player->controller && clip_.empty()) return player->samplePose(*this, pose);
    const Clip* clip = findClip(clip_.empty() ? "idle" : clip_);
    // The pose is left as the caller passed it.
    if (!clip) return;
    constexpr double kStagger = 0.37;  // keeps neighbours out of step
    const double cycles = Time::time() * tempo() / clip->length + kStagger * static_cast<double>(object().serial());
    // A negative phase runs with time, any other holds the clip still. At 3 seconds, tempo 1,
    // length 2 and serial 1, the cycles are 1.5 + 0.37 = 1.87, so the phase is 0.87.
    clip->sample(phase_ < 0 ? static_cast<float>(std::fmod(cycles, 1.0)) : phase_, pose);
}

Mat4 Model::placement() const {
    const Ref<ModelSlot> slot = object().getInParents<ModelSlot>();
    // The slot's movement is applied last, on top of the object's place in the world.
    return slot ? slot->movement() * object().worldMatrix() : object().worldMatrix();
}

const std::vector<Model*>& Models::all() {
    // Pruning first leaves only live models, so no null pointer gets into the list. The vector
    // returned is refilled by the next call.
    prune();
    live_.clear();
    for (const Ref<Model>& model : listed_) live_.push_back(model.get());
    return live_;
}

void Models::run(Phase phase) {
    // Without a display nobody asks for the list, so it is tidied now and then.
    constexpr int kFramesBetweenPrunings = 600;
    if (phase == Phase::Input && Time::frame() % kFramesBetweenPrunings == 0) prune();
}

void Models::prune() {
    std::erase_if(listed_, [](const Ref<Model>& model) {
        // Clearing the flag along with the entry lets onEnable() list the model again later.
        if (model) model->listed_ = model->isLive();
        return !model || !model->listed_;
    });
}

}  // namespace hw
