/*
 * Runs the traps, which strike around themselves on a rhythm, and the skull trap, which raises
 * guardians instead. UnitInit picks the routine by kind. A strike goes through TrapAttack, which
 * chooses effects, a limit and an attack method, and strikeAround applies that method to the foes
 * in range. Skulls use the Effect list for their guardians, other kinds for visuals.
 */
#include "towers/d_trap.hpp"

#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "core/stat_data.hpp"
#include "core/tower_table.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr float kLowestRoll = 0.8f;
constexpr float kSpeedClassCoolDown = 0.5f;
constexpr int kDoubleChance = 35;
constexpr int kBurnChance = 20;
constexpr float kIceSpeedFactor = 0.5f;
constexpr float kHammerPush = 5;
constexpr float kFirstMuster = 3, kMusterInterval = 5;

}  // namespace

HW_COMPONENT(D_Trap);

void D_Trap::describe(Fields& fields) {
    HW_FIELDS(TrapNumber, Effect, Range, Speed, Double, Specal, ClassDamage, ClassCritical, ClassCriticalDamage, AUDIO);
    HW_OPERATIONS(TrapAttack);
}

void D_Trap::UnitInit(int level) {
    // A Damage of 0 means that the stats have not been worked out yet.
    if (Damage == 0) LevelUp(level);
    Level = level;
    const bool isAnimated = TrapNumber == TrapKind::Spike || TrapNumber == TrapKind::Hammer;
    restart(handle, TrapNumber == TrapKind::Skull ? Skull() : isAnimated ? AnimsTrap() : TrapOn());
}

void D_Trap::LevelUp(int level) {
    Level = level;
    const TowerStat& row = tableRow(toInt(TrapNumber));
    const TowerXP stats = statData::GetTowerXPStat(level, row.towerType);
    takeStats(stats, boostedDamage(stats.Damage, hallPoints()));
    // Starts again from the table before AdjustValue halves it, so a cool-down of 4 s becomes 2 s
    // at each level and does not shrink further.
    AttackCoolTime = row.AttackCoolTime;
    AdjustValue();
}

void D_Trap::AdjustValue() {
    if (addClassBonuses(ClassDamage, ClassCritical, ClassCriticalDamage) && Speed)
        AttackCoolTime *= kSpeedClassCoolDown;
}

DamageInfo D_Trap::getDamage(SpellProperty spellProperty, DeathKind kind, float Value) {
    return rollHit(kLowestRoll, spellProperty, kind, Value);
}

std::string D_Trap::getName() {
    return ChageAndLocaliz::getLangage(tableRow(toInt(TrapNumber)).Name);
}

void D_Trap::DestroyObject() {
    stop(handle);
    for (const Ref<Object>& effect : Effect) {
        // Guardians must also leave the hub's list of allies, and those still standing are ended
        // first. Plain effects are just destroyed.
        if (const Ref<DefenceUnit> guardian = effect ? effect->get<DefenceUnit>() : nullptr) {
            if (effect->activeSelf()) guardian->DestroyObject();
            hub().AllyDestroy(effect);
        }
        destroy(effect);
    }
    destroy(object());
}

// Rhythms

Routine D_Trap::everyCoolDown(void (D_Trap::*beat)()) {
    for (float elapsed = 0;; co_await nextFrame()) {
        elapsed += Time::deltaTime();
        // The first beat comes after a full cool-down. AttackCoolTime is read anew in each frame,
        // so a level gained in between counts at once.
        if (elapsed <= AttackCoolTime) continue;
        elapsed = 0;
        (this->*beat)();
    }
}

void D_Trap::windUp() {
    // Starts the animation and deals no damage itself; the blow is TrapAttack, which describe
    // lists as an operation.
    get<Animator>()->setTrigger("Attack");
}

Routine D_Trap::Skull() {
    for (co_await seconds(kFirstMuster);; co_await seconds(kMusterInterval)) {
        for (int i = 0; i < Effect.count(); ++i) {
            // An inactive guardian is raised again at the next muster, so it is gone for 5 s at
            // most. It takes the trap's current level, while those still standing are left alone.
            if (!Effect[i]->activeSelf()) Effect[i]->get<DefenceUnit>()->init(Level, i);
        }
    }
}

// Strikes

void D_Trap::TrapAttack() {
    switch (TrapNumber) {
        case TrapKind::Fire: strikeAround(7, &D_Trap::FireAttack); break;
        case TrapKind::Ice:
            // Ice and hammer show their effects even when nobody is in range; spikes wait to see
            // whether someone was struck.
            showEffects();
            strikeAround(5, &D_Trap::IceAttack);
            break;
        case TrapKind::Spike:
            if (strikeAround(10, &D_Trap::SpikeAttack)) showEffects();
            break;
        case TrapKind::Hammer:
            showEffects();
            strikeAround(5, &D_Trap::HammerAttack);
            break;
        case TrapKind::Poison: strikeAround(5, &D_Trap::PoisonAttack); break;
        case TrapKind::Skull: break;
    }
}

bool D_Trap::strikeAround(int limit, void (D_Trap::*attack)(AllUniOBJ&)) {
    const Colliders EnemyCols = Physics::overlapSphere(position(), Range, kEnemySide);
    // With nobody in range there is neither a strike nor a sound, and the caller learns it from
    // the result.
    if (EnemyCols.empty()) return false;
    // The attack runs once for each victim, so damage and chances are rolled separately.
    forFirst(EnemyCols, limit, [&](AllUniOBJ& victim) { (this->*attack)(victim); });
    hub().getGeneral(AUDIO);
    return true;
}

void D_Trap::FireAttack(AllUniOBJ& victim) {
    victim.NormalHit(getDamage(SpellProperty::FIRE, DeathKind::Explosion, 0.35f), false);
    // Without Specal no chance is drawn at all. The burn that may follow is based on 95 percent of
    // Damage, so 190 of 200.
    if (!Specal || !dice().percent(kBurnChance)) return;
    victim.DotDam(makeDot(dotSource(SpellProperty::FIRE, 0.95f), 1, 3));
}

void D_Trap::IceAttack(AllUniOBJ& victim) {
    // A second chill rolls its own damage and its own last value, between 4.5 and 7 with Specal
    // and between 3.5 and 5 without.
    const auto chill = [&] {
        const DamageInfo hit = getDamage(SpellProperty::ICE, DeathKind::Normal, 0.1f);
        victim.SlowAttaCk(hit, kIceSpeedFactor, Specal ? dice().range(4.5f, 7.f) : dice().range(3.5f, 5.f));
    };
    chill();
    if (strikesAgain()) chill();
}

void D_Trap::SpikeAttack(AllUniOBJ& victim) {
    const auto stab = [&] { victim.NormalHit(getDamage(SpellProperty::DARK, DeathKind::Blood, 0.25f), false); };
    stab();
    if (strikesAgain()) stab();
}

void D_Trap::HammerAttack(AllUniOBJ& victim) {
    victim.NormalHit(getDamage(SpellProperty::ELE, DeathKind::Explosion, 0.75f), false);
    // The trap's own position is passed along with the push, as the point it comes from.
    victim.NuckBackMethod(kHammerPush, position());
}

void D_Trap::PoisonAttack(AllUniOBJ& victim) {
    DotDamageInfo source = dotSource(SpellProperty::POISON, 0.85f);
    // dotSource leaves the critical values unset, so poison adds the trap's own here, while the
    // burn of FireAttack goes without.
    source.Critical = Critical;
    source.CiriticalDamage = CriticalDamage;
    victim.DotDam(makeDot(source, 0.75f, 6));
}

bool D_Trap::strikesAgain() const {
    // The dice are left alone unless Double is set; then about one victim in three is struck
    // again.
    return Double && dice().percent(kDoubleChance);
}

DotDamageInfo D_Trap::dotSource(SpellProperty element, float share) const {
    // The share is taken from Damage as it stands now, so a later level does not change a source
    // already made.
    return {.Damage = static_cast<float>(Damage) * share, .Who = transform(), .SkillValue = 1, .property = element};
}

void D_Trap::showEffects() {
    for (const Ref<Object>& effect : Effect) effect->setActive(true);
}

}  // namespace hw
