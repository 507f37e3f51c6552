/*
 * Gives a chest its health, lets hits wear it down, and on the last one plays its break effect
 * before hiding it.
 */
#include "raid/random_chest.hpp"

#include "platform/animation/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/fields.hpp"
#include "raid/network_huntwave.hpp"
#include "units/hit_objects.hpp"

namespace hw {
namespace {

constexpr float kHpPerLevel = 10;
constexpr float kLingerSeconds = 2;

}  // namespace

HW_COMPONENT(RandomChest);

void RandomChest::describe(Fields& fields) {
    HW_FIELDS(HuntWave);
}

void RandomChest::SettingChest(int Level, int Num) {
    Number = Num;
    // A chest of level 12 starts with 120.
    HP = OriHP = static_cast<float>(Level) * kHpPerLevel;
    isDeath = false;
    // `EffectValue` switches the collider off, so a chest that is set again needs it back.
    get<Collider>()->setEnabled(true);
}

void RandomChest::onParticleHit(Object& emitter) {
    takeParticleHit(*this, object(), emitter, {.feedsCombo = false, .feedsLifesteal = false});
}

float RandomChest::NormalHit(const DamageInfo& hit, bool /*Vamp*/) {
    // Keeps a second hit from starting the break routine again.
    if (isDeath) return 0;
    HP -= hit.Damage;
    isDeath = HP <= 0;
    if (const Ref<Animator> animator = get<Animator>()) animator->setTrigger(isDeath ? "Dead" : "Hit");
    if (isDeath) runBound(EffectValue());
    return 0;
}

Routine RandomChest::EffectValue() {
    get<Collider>()->setEnabled(false);
    const Ref<Object> effect = HuntWave->ChestEffect[Number];
    // Switching it off first makes the effect start afresh even if it was still active.
    effect->setActive(false);
    effect->setPosition(position());
    effect->setActive(true);
    co_await seconds(kLingerSeconds);
    DestroyObject();
}

}  // namespace hw
