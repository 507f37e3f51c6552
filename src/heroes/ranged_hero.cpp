/*
 * Steers and fires the heroes that shoot. Movement reads the stick, and steer turns it into a
 * walk, a facing and the damage of the shots, which awake has paired with their authored values.
 * Generals aims and plays a step, and GeneralAttack replays one of the shot objects before it
 * advances the combo. Traits act through Characteristic, either when applyTraits resets the
 * bonuses or at the moment of a cast or move skill.
 */
#include "heroes/ranged_hero.hpp"

#include "core/gamemanger.hpp"
#include "heroes/hero_rules.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "units/combat.hpp"
#include "units/hit_objects.hpp"

namespace hw {
namespace {

enum Trait { kHealOnMove = 1, kSteadyAim, kLightFeet, kManaOnHit, kThirdSpell };

constexpr float kMoveHeal = 0.1f;
constexpr float kSteadyAimValue = 0.3f;
constexpr float kLightFeetSpeed = 0.2f;
constexpr float kExtraManaPerHit = 2;

constexpr RangedJob kArcher{11, "ARROW", "Arrow", 0.5f, 0.3f, 1};
constexpr RangedJob kGunner{10, "GUN", "Gun", 0.5f, 0.35f, 0};
constexpr RangedJob kWizard{12, "BEAM", "Wizzard", 0.65f, 0.2f, 0};

}  // namespace

HW_COMPONENT(Archer);
HW_COMPONENT(Gunner);
HW_COMPONENT(Wizzard);

void RangedHero::describe(Fields& fields) {
    PlayerInfo::describe(fields);
    HW_FIELDS(ParticleOpen);
}

void RangedHero::awake() {
    PlayerInfo::awake();
    // Both lists follow the order of ParticleOpen, so an index means the same shot in all three;
    // steer relies on that.
    for (const Ref<Object>& shot : ParticleOpen) {
        heroOpen.push_back(shot->get<HerosOpen>());
        originDamage.push_back(heroOpen.back()->Damage);
    }
}

void RangedHero::AutoSkillSetting() {
    bindAutoAttack(job_.comboSound, job_.range);
}

Routine RangedHero::Movement() {
    for (;; co_await nextFrame()) {
        if (isDeath || !AbleMove()) continue;
        const Vec3 direction = stickDirection();
        showRunning(direction != Vec3(0));
        if (!SkillAction) steer(direction);
    }
}

void RangedHero::steer(Vec3 direction) {
    const bool moves = direction != Vec3(0), shootsMoving = moves && AttackBool;
    // Worked out from the authored value, so the penalty cannot pile up over the frames. With the
    // steady aim bonus of 0.3 the archer's penalty cancels out, the gunner still loses 0.05 and
    // the wizard gains 0.1.
    for (int i = 0; i < heroOpen.count(); ++i)
        heroOpen[i]->Damage = shootsMoving ? originDamage[i] - job_.movingPenalty + CharacterDamage : originDamage[i];
    if (!moves) return;

    walk(direction, shootsMoving ? CharacterMovement + job_.speedWhileShooting : 1);
    if (shootsMoving && CurrentTarget) {
        TargetRotation(CurrentTarget);
    } else {
        transform().setYaw(yawOf(direction));
    }
}

Routine RangedHero::Generals() {
    AutoTargetting();
    co_await announceStep();
    // A skill may have begun during the wait, so the flag is read after it.
    if (!SkillAction) playStep();
}

void RangedHero::GeneralAttack() {
    GM->getSpellFX(job_.shotSound);
    // Steps before the last take shot 0, or shot 1 while shot 0 is still active, so a quick second
    // shot does not cut the first one short.
    Object& shot = *ParticleOpen[Combo == kAttackSteps ? 2 : ParticleOpen[0]->activeSelf() ? 1 : 0];
    placeShot(shot);
    replay(shot);
    advanceCombo();
}

void RangedHero::MoveSkill() {
    if (!mayUseMoveSkill()) return;
    escape();
    Characteristic(kHealOnMove);
    startMoveCooldown();
}

void RangedHero::endMoveSkill() {
    // Silencing the layer under a running attack would lose its end, and with it every later attack.
    if (animator->stateName(kAttackLayer).empty() && !AttackBool)
        animator->setLayerWeight(kAttackLayer, job_.layerAfterMove);
}

void RangedHero::applyTraits() {
    // Zeroed first, so that a bonus whose trait is gone does not stay.
    CharacterCombo = 0;
    CharacterDamage = CharacterMovement = 0;
    for (const int trait : {kSteadyAim, kLightFeet, kManaOnHit}) Characteristic(trait);
}

void RangedHero::onCast(int /*slot*/) {
    if (Characteristic(kThirdSpell)) ++CharacterCombo;
}

// Asking is also acting: a held trait takes effect on the call, and true just says that it is
// held.
bool RangedHero::Characteristic(int What) {
    if (What < kHealOnMove || What > kThirdSpell || !hasTrait(What)) return false;
    if (What == kHealOnMove) healShare(kMoveHeal);
    if (What == kSteadyAim) CharacterDamage = kSteadyAimValue;
    if (What == kLightFeet) CharacterMovement = kLightFeetSpeed;
    if (What == kManaOnHit) IncreaseMana_Attack += kExtraManaPerHit;
    return true;
}

// The jobs

Archer::Archer() : RangedHero(kArcher) {}

void Archer::placeShot(Object& shot) {
    // The hero is the parent just long enough for the offsets to count from it.
    shot.setParent(object());
    shot.setLocalPosition({0, 0.25f, 0.5f});
    shot.setLocalEulerAngles({0, 0.25f, 0.5f});
    shot.setParent(nullptr);
}

void Archer::onDestroy() {
    // placeShot has detached the shots, so they do not go away with the hero.
    for (const Ref<Object>& shot : ParticleOpen) destroy(shot);
}

Gunner::Gunner() : RangedHero(kGunner) {}

Wizzard::Wizzard() : RangedHero(kWizard) {}

void Wizzard::describe(Fields& fields) {
    RangedHero::describe(fields);
    HW_FIELDS(BlinkSkill);
}

void Wizzard::escape() {
    sendCue(HeroCue::kBlink);
    GM->getGeneral("BLINK");
    BlinkSkill->setActive(true);
    transform().setPosition(position() + transform().forward() * kBlinkDistance);
}

void Wizzard::endMoveSkill() {
    RangedHero::endMoveSkill();
    BlinkSkill->setActive(false);
}

}  // namespace hw
