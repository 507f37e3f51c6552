#include "town/stroller.hpp"

#include "core/gamemanger.hpp"
#include "platform/animation/animation_player.hpp"
#include "platform/models/model.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

/// How near the hero may come, on the ground, before it stops for him: a hero's width and a stroller's.
constexpr float kSquaredGiveWay = 1.3f * 1.3f;

}  // namespace

HW_COMPONENT(Stroller);

void Stroller::describe(Fields& fields) {
    HW_FIELDS(clip);
}

void Stroller::start() {
    lap_ = get<AnimationPlayer>();
    body_ = object().getInChildren<Model>();
}

void Stroller::update() {
    const Ref<Object> hero = hub().Player;
    if (!hero || !lap_ || !body_) return;
    const bool inTheWay = squaredLength(flattened(hero->position() - body_->position())) < kSquaredGiveWay;
    if (inTheWay == waiting_) return;
    waiting_ = inTheWay;
    lap_->speed = waiting_ ? 0 : 1;
    body_->showClip(waiting_ ? "idle" : clip);
}

}  // namespace hw
