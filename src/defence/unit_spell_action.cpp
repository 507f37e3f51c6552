/*
 * Casts one kind of spell for the unit that owns it. Init must come first, as it sets the owner
 * and which side counts as foe or friend. StartSpell then runs the routine of the spell's kind,
 * and the single handle means that a new cast replaces the one before. The routines show the
 * object, act on units found around a point, and draw damage and healing from the owner.
 */
#include "defence/unit_spell_action.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr float kRadius = 3;
constexpr int kMostStruck = 3;
constexpr int kMostHealed = 5;
constexpr int kHealPulses = 5;
constexpr float kTornadoStep = 0.02f, kTornadoSeconds = 5, kTornadoStrikeInterval = 0.75f;
constexpr float kHasteFactor = 0.75f, kHasteSeconds = 15;
constexpr float kFrostRadius = 5, kFrostSlow = 0.65f, kFrostSlowSeconds = 3.5f;

}  // namespace

HW_COMPONENT(UnitSpellAction);

void UnitSpellAction::describe(Fields& fields) {
    HW_FIELDS(spellKind, CoolTime, EffectValue);
}

void UnitSpellAction::Init(Ref<DefenceUnit> Units) {
    defenceunit = Units;
    // Sides are relative to the owner: for an enemy caster the player's side is the foe.
    LayMask = Units->Enemys ? kPlayerSide : kEnemySide;
    LayMask2 = Units->Enemys ? kEnemySide : kPlayerSide;
}

// `Target` is read only by the heal, the tornado and the meteor, so the other kinds do not need
// one. Its position is copied at the cast, and the routine does not depend on the target
// afterwards.
void UnitSpellAction::StartSpell(Ref<Transform> Target) {
    switch (spellKind) {
        case SpellKind::Aggro: return restart(spellHandle, aggro());
        case SpellKind::AreaHeal: return restart(spellHandle, areaHeal(Target->position()));
        case SpellKind::Tornado: return restart(spellHandle, tornado(Target->position()));
        case SpellKind::Meteo: return restart(spellHandle, meteor(Target->position()));
        case SpellKind::FireArrow: return restart(spellHandle, fireArrow());
        case SpellKind::Freezing: return restart(spellHandle, freezing());
        case SpellKind::ArmorDebuff: return stop(spellHandle);
    }
}

void UnitSpellAction::Destory() {
    // The routine works on this object, so it has to end before the object goes.
    stop(spellHandle);
    destroy(object());
}

/// The spell leaves its owner, so that it stays where it was cast.
void UnitSpellAction::showAt(Vec3 point) {
    object().setParent({});
    transform().setPosition(point);
    object().setActive(true);
}

// Each victim gets a roll of its own.
void UnitSpellAction::strike(AllUniOBJ& victim, DeathKind kind) const {
    victim.NormalHit(defenceunit->rollHit(kind, EffectValue), false);
}

Routine UnitSpellAction::aggro() {
    object().setActive(true);
    defenceunit->MuSuck = true;
    co_await seconds(5);
    defenceunit->MuSuck = false;
    object().setActive(false);
}

Routine UnitSpellAction::areaHeal(Vec3 point) {
    showAt(point);
    // Pulses come at 0, 1, 2, 3 and 4 seconds. The sphere is searched anew each time, so a friend
    // who walks in later is healed and one who leaves is not.
    for (int pulse = 0; pulse < kHealPulses; ++pulse) {
        forEachInSphere(point, kRadius, LayMask2, kMostHealed,
                        [this](AllUniOBJ& patient) { patient.getHeal(defenceunit->Heals()); });
        co_await seconds(1);
    }
    object().setActive(false);
}

// Starts at the owner and drifts towards `tracked`, which moves to the first foe found around its
// last place. With no foe there it stays put, and the tornado goes on to that spot.
Routine UnitSpellAction::tornado(Vec3 tracked) {
    showAt(defenceunit->position());
    for (float age = 0, sinceStrike = 0; age < kTornadoSeconds; age += kTornadoStep, sinceStrike += kTornadoStep) {
        const Colliders foes = Physics::overlapSphere(tracked, kRadius, LayMask);
        if (!foes.empty()) tracked = foes[0]->position();
        // The time since the last strike keeps adding up while nobody is near, so a foe who turns
        // up after 0.75 seconds is struck at once.
        if (!foes.empty() && sinceStrike > kTornadoStrikeInterval) {
            sinceStrike = 0;
            forFirst(foes, kMostStruck, [this](AllUniOBJ& foe) { strike(foe, DeathKind::FlyDeath); });
        }
        // Covers a share of the remaining way, so it slows down as it gets close.
        transform().setPosition(lerp(position(), tracked, 2 * Time::deltaTime()));
        co_await seconds(kTornadoStep);
    }
    object().setActive(false);
}

Routine UnitSpellAction::meteor(Vec3 point) {
    showAt(point);
    // The damage falls at the start; the wait after it only keeps the effect visible.
    forEachInSphere(point, kRadius, LayMask, kMostStruck,
                    [this](AllUniOBJ& foe) { strike(foe, DeathKind::Explosion); });
    co_await seconds(1.5f);
    object().setActive(false);
}

Routine UnitSpellAction::fireArrow() {
    object().setActive(true);
    const float interval = defenceunit->unitInfos.AttackTimer;
    // A lower interval means faster attacks: 2 seconds become 1.5.
    defenceunit->unitInfos.AttackTimer = interval * kHasteFactor;
    co_await seconds(kHasteSeconds);
    defenceunit->unitInfos.AttackTimer = interval;
}

Routine UnitSpellAction::freezing() {
    object().setActive(true);
    // Searched once, around the object where it is now, so foes who come near later are not
    // slowed.
    forEachInSphere(position(), kFrostRadius, LayMask, kMostStruck, [this](AllUniOBJ& foe) {
        foe.SlowAttaCk(defenceunit->rollHit(DeathKind::Explosion, EffectValue), kFrostSlow, kFrostSlowSeconds);
    });
    co_await seconds(3);
    object().setActive(false);
}

}  // namespace hw
