/*
 * Sets up a unit's life and rolls the hits and heals it gives. A subclass's `init` calls
 * `beginLife` and then `takeStats`; from then on each roll reads `xPStat`. Hits are built on the
 * same roll as heals, so both share the spread and the critical chance.
 */
#include "units/defence_unit.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

/// Only the whole part of a bonus counts, so small fractional stats gain nothing.
float withBonus(float stat, float fraction) {
    return stat + static_cast<float>(toInt(stat * fraction));
}
// A sum too large for an int stays at the limit instead of overflowing.
int withBonus(int stat, float fraction) {
    return saturatedSum(stat, toInt(static_cast<float>(stat) * fraction));
}

}  // namespace

// `traits` is kept as a reference, so the argument must outlive the unit, as a constant at
// namespace scope does.
DefenceUnit::DefenceUnit(const UnitTraits& unitTraits)
    : traits(unitTraits), dotDamage(*this, [this](const DamageInfo& tick) { DotHit(tick); }) {}

void DefenceUnit::describe(Fields& fields) {
    HW_FIELDS(Name, DeathAudio, Enemys, ARMORBUFF, Weight, FixedY, Double, SeedUp, DmageInc, ArmorInc, CriticalInc,
              CriticalDamageInc, MagicDamInc, MagicArmorInc, HealInc);
    HW_OPERATIONS(init_reset);
}

void DefenceUnit::beginLife(int level, int number) {
    if (GM) ARMORBUFF = 1;  // the first life keeps the authored factor
    GM = Gamemanger::gamemanger;
    showDamage = GM->DamageCanvas;
    Level = level;
    if (number != -1) Netowrk_LoadNumber = number;
    // Read before `isDeath` is cleared on the next line. The flag holds only for the `AllHandler`
    // call below, so the one at death still clears the damage over time.
    keepsDots_ = traits.dotOutlastsSetUp && !isDeath;
    isDeath = MuSuck = Stun = Ice = false;
    CurrentTarget = {};
    CurrentDeath = DeathKind::Normal;
    AllHandler();
    keepsDots_ = false;
    // A delayed call left from the last life, such as a subclass's `Death_2s`, would hide the new
    // one.
    cancelInvoke();
}

void DefenceUnit::takeStats(const hw::unitInfos& motion, const XPStat& stats) {
    unitInfos = motion;
    if (SeedUp) unitInfos.AttackTimer *= traits.quickFactor;
    xPStat = stats;
    xPStat.Damage = withBonus(stats.Damage, DmageInc);
    xPStat.HP = withBonus(stats.HP, HealInc);
    xPStat.Armor = withBonus(stats.Armor, ArmorInc);
    xPStat.MagicArmor = withBonus(stats.MagicArmor, MagicArmorInc);
    xPStat.MagicDamage = withBonus(stats.MagicDamage, MagicDamInc);
    // Added as they are, since `withBonus` would drop such fractions: a rate of 0.1 with a bonus
    // of 0.05 is 0.15.
    xPStat.CriticalDamage += CriticalDamageInc;
    xPStat.CriticalRate += CriticalInc;
    // Taken after the bonus, so the raised HP is also the maximum.
    OriHP = static_cast<float>(xPStat.HP);
}

void DefenceUnit::joinEnemies() {
    GM->EnemyAdd(Enemys_info(transform(), object().name));
}

void DefenceUnit::AllHandler() {
    for (const RoutineHandle handle : {Handler, MezzHandler, NuckBack, EpidemicHandler}) stop(handle);
    if (!keepsDots_) dotDamage.clear();
    healthBar.release();
}

DamageInfo DefenceUnit::getDamage(SpellProperty spellProperty, DeathKind deathKind, float Value) {
    const HealInfo roll = Heals();
    // `Value` is an extra share on top of the roll, critical included: a roll of 120 with 0.5
    // deals 180.
    return {roll.Cri, roll.Damage + roll.Damage * Value, xPStat.MagicDamage, transform(), deathKind, spellProperty};
}

HealInfo DefenceUnit::Heals() {
    const bool critical = dice().value() < xPStat.CriticalRate;
    const float amount = rollDamage(static_cast<float>(xPStat.Damage));
    // The critical part is added to the roll: 80 with a `CriticalDamage` of 0.5 gives 120.
    return {critical, critical ? amount + amount * xPStat.CriticalDamage : amount, transform()};
}

void DefenceUnit::strike(const Ref<Object>& target, DeathKind kind, float value) {
    if (const Ref<AllUniOBJ> victim = target ? target->get<AllUniOBJ>() : nullptr) strike(*victim, kind, value);
}

void DefenceUnit::strike(AllUniOBJ& victim, DeathKind kind, float value) {
    // The extra blow lands first and has its own roll, so the two may differ in amount and in
    // being critical.
    if (Double && dice().percent(traits.doubleChance)) victim.NormalHit(rollHit(kind, value), false);
    victim.NormalHit(rollHit(kind, value), false);
}

void DefenceUnit::heal(const Ref<Object>& target) {
    if (const Ref<AllUniOBJ> patient = target ? target->get<AllUniOBJ>() : nullptr) heal(*patient);
}

void DefenceUnit::heal(AllUniOBJ& patient) {
    if (Double && dice().percent(traits.doubleChance)) patient.getHeal(Heals());
    patient.getHeal(Heals());
}

void DefenceUnit::strikeArea(Vec3 center, float radius, int mask, int limit, DeathKind kind, float value) {
    // `Double` plays no part here. `limit` counts colliders, so one without an `AllUniOBJ` uses up
    // a place.
    forEachInSphere(center, radius, mask, limit,
                    [&](AllUniOBJ& victim) { victim.NormalHit(rollHit(kind, value), false); });
}

}  // namespace hw
