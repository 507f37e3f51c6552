/*
 * Plays the melee hero. Generals stores the pose in which a step begins; GeneralAttack may lunge,
 * swings from that stored pose and advances the combo last, since the blow's strength and effect
 * depend on the step. Movement and MoveSkill cut a lunge short through the handle Movings. Hits
 * taken pass through NormalHit, where the shield and the counterstrike come in, and BlockingCoru
 * times the shield's return.
 */
#include "heroes/warrior.hpp"

#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "heroes/hero_rules.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/image.hpp"
#include "realtime/realtime_arena.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

enum Trait { kHealOnCast = 1, kHeavyOpening, kDeepMana, kCounterStrike, kShield };

constexpr float kReach = 3;
constexpr float kSwingRadius = 3.15f;
constexpr float kWidestSwing = -0.1736482f;  // the cosine of 100 degrees
constexpr int kSureVictims = 3;
constexpr float kValuePerStep = 0.05f;
constexpr float kLunge = 0.5f;
constexpr float kSpeedWhileSwinging = 0.75f;
constexpr float kComboStrikeMana = 0.5f;
constexpr double kFacingHintPause = 30;

constexpr float kCastHeal = 0.04f;
constexpr float kHeavyOpeningValue = 0.25f;
constexpr float kExtraMana = 50;
constexpr float kExtraManaPerSecond = 1.5f;
constexpr int kCounterChance = 30;
constexpr float kCounterValue = -0.7f;
constexpr float kBlockedShare = 0.6f;
constexpr float kShieldLingers = 0.5f;
constexpr float kShieldRecharge = 3;

}  // namespace

HW_COMPONENT(Warrior);

void Warrior::describe(Fields& fields) {
    PlayerInfo::describe(fields);
    HW_FIELDS(ParticleOpen, Blocking, Characterlist6);
}

void Warrior::AutoSkillSetting() {
    bindAutoAttack("TWOHAND", kReach);
}

Routine Warrior::Movement() {
    for (;; co_await nextFrame()) {
        if (isDeath || !AbleMove()) continue;
        const Vec3 direction = stickDirection();
        const bool steered = direction != Vec3(0);
        showRunning(steered);
        if (!steered) continue;
        // A lunge holds the hero to its end point, so it yields to the stick and to the tumble.
        stop(Movings);
        transform().setYaw(yawOf(direction));
        if (!SkillAction) walk(direction, AttackBool ? kSpeedWhileSwinging : 1);
    }
}

void Warrior::MoveSkill() {
    if (!mayUseMoveSkill()) return;
    stop(Movings);
    tumble();
    // Movement and Generals both hold back while this is set, so clearing it lets them go on.
    SkillAction = false;
    startMoveCooldown();
}

// Attacks

Routine Warrior::Generals() {
    co_await announceStep();
    if (SkillAction) co_return;
    // Taken after the wait and the check, so the pose belongs to a step that is about to play.
    AttackTimePos = position();
    AttackTimeForward = transform().forward();
    playStep();
}

void Warrior::GeneralAttack() {
    const bool stands = !animator->getBool("Run") && animator->stateName() != "MOVESKILL";
    if (Combo != kAttackSteps && stands) Movings = run(MovingCo(kLunge));
    GM->getSpellFX("Sword");
    swing();
    replay(*ParticleOpen[Combo - 1]);
    advanceCombo();
}

void Warrior::swing() {
    const Colliders found = Physics::overlapSphere(AttackTimePos, kSwingRadius, kEnemySide);
    if (found.empty()) return;
    // One collider within the radius is enough for this, even if the angle test below then spares
    // it.
    ComboStackPlus();
    AreaAttack(found[0]->transform());

    // Step 2 adds 0.1; step 1 adds 0.05, or 0.3 with the opening trait.
    float value = static_cast<float>(Combo) * kValuePerStep;
    if (Combo == 1 && Characteristic(kHeavyOpening)) value += kHeavyOpeningValue;
    int struck = 0;
    for (const Ref<Collider>& collider : found) {
        // After three victims, each further collider costs a draw, even one that cannot be struck.
        // At 35 the draws 0 to 35 carry on, a chance of 36 in 100 each time.
        if (struck >= kSureVictims && dice().range(0, 100) > Characterlist6) break;
        const Ref<AllUniOBJ> victim = collider->get<AllUniOBJ>();
        // A foe at a right angle gives 0, above the limit of about -0.17, and is struck; one
        // straight behind gives -1 and is skipped.
        if (!victim || dot(AttackTimeForward, normalized(collider->position() - AttackTimePos)) <= kWidestSwing)
            continue;
        victim->NormalHit(getDamage(SpellProperty::NONE, DeathKind::Explosion, value), false);
        ++struck;
    }
    // The sword does not turn the hero, which a player who steers him and sees a foe at his side would not guess.
    if (struck == 0 && !StartMove && Time::time() >= nextFacingHint_) {
        nextFacingHint_ = Time::time() + kFacingHintPause;
        hub().toast("Warrior.FaceTheFoe");
    }
}

Routine Warrior::MovingCo(float Speed) {
    // Speed serves as a distance: 0.5 ends the lunge half a unit ahead.
    co_await glide(transform(), position() + transform().forward() * Speed, 0.05f, 0.01f);
    stop(Movings);
}

void Warrior::ComboSkill(float radius, SpellProperty spellProperty, int num) {
    const Colliders found = Physics::overlapSphere(position(), radius, kEnemySide);
    if (found.empty()) return;
    // Paid once per strike that finds enemies, however many there are.
    GeneralMpIncrease(kComboStrikeMana);
    GM->CameraShake();
    forFirst(found, num, [&](AllUniOBJ& victim) {
        strikeWithLifesteal(victim, getDamage(spellProperty, DeathKind::Normal, 0));
        AreaAttack(transform());
    });
}

void Warrior::BloodVamp(float Damage) {
    const int heal = toInt(dice().range(0.03f, 0.08f) * Damage);
    gainHealth(heal);
    damage->Request_Vamp(overhead(), heal);
}

float Warrior::NormalHit(const DamageInfo& hit, bool Vamp) {
    if (isDeath || evades()) return 0;
    float taken = damageThroughArmor(hit, playerDetail.Armor, getArmor(hit.property).Armor);
    taken = std::trunc(std::max(0.f, taken) * ARMORBUFF);
    // The active check comes first because asking for the shield trait starts its recharge. A
    // blocked hit of 200 costs 120.
    if (Blocking->activeSelf() && Characteristic(kShield)) taken *= kBlockedShare;
    Characteristic(kCounterStrike);
    loseHealth(toInt(taken));
    if (isOnline()) Realtime->sendMyHP(BarHP->fill());
    if (isDuelHit(hit)) Realtime->SendHitResult(taken, Vamp, HitPeer);
    return Vamp ? taken : 0;
}

// Traits

void Warrior::applyTraits() {
    Characteristic(kDeepMana);
    // With the trait, this call starts the routine that raises the shield 3.5 seconds later.
    // Without it, a pending routine is stopped and the shield hidden.
    if (Characteristic(kShield)) return;
    stop(Character_Handler);
    Blocking->setActive(false);
}

void Warrior::onCast(int slot) {
    if (slot != kComboSlot) Characteristic(kHealOnCast);
}

// The answer is not simply whether the trait is held: the heal and the mana act here and return
// false, and the counterstrike returns true only if its 30 percent draw succeeds.
bool Warrior::Characteristic(int What) {
    if (!hasTrait(What)) return false;
    switch (What) {
        case kHealOnCast: healShare(kCastHeal); return false;
        case kHeavyOpening: return true;
        case kDeepMana:
            OriginalMP += kExtraMana;
            playerDetail.MPVALUE = OriginalMP;
            IncreaseMana += kExtraManaPerSecond;
            return false;
        case kCounterStrike:
            if (!dice().percent(kCounterChance)) return false;
            splash(position(), kCounterValue);
            return true;
        case kShield:
            Blocking->child(0)->setActive(true);
            Character_Handler = run(BlockingCoru(kShieldRecharge));
            return true;
        default: return false;
    }
}

Routine Warrior::BlockingCoru(float Time) {
    // The shield stays active for this half second, so further hits meet it too.
    co_await seconds(kShieldLingers);
    Blocking->setActive(false);
    Blocking->child(0)->setActive(false);
    co_await seconds(Time);
    // Uses hasTrait because Characteristic would start another recharge.
    Blocking->setActive(hasTrait(kShield));
    stop(Character_Handler);
}

}  // namespace hw
