// How a unit takes hits, heals, damage over time and crowd control.

#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "heroes/player_info.hpp"
#include "towers/d_trap.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

// Added to the rise of each new number, so a burst of hits is spread upwards instead of stacking
// on one spot.
constexpr float kNumberRise = 0.1f;
// Serves as both the growth of `t` per step and the wait in seconds, so a push takes about 50
// steps, or one second.
constexpr float kKnockBackStep = 0.02f;
constexpr float kEpidemicDelay = 1.5f;
constexpr float kEpidemicRadius = 5;

// Only poison laid by a trap with `Specal` set spreads; a source without an owner, or whose owner
// is not a trap, does not.
bool isContagious(const DotDamageInfo& source) {
    const Ref<D_Trap> trap = source.Who ? source.Who->get<D_Trap>() : nullptr;
    return trap && trap->Specal && source.property == SpellProperty::POISON;
}

}  // namespace

void DefenceUnit::onParticleHit(Object& emitter) {
    takeParticleHit(*this, object(), emitter, traits.particles);
}

// Returns the damage only when `Vamp` is set, so a caller that does not steal life gets 0 even for
// a hit that landed. `CurrentDeath` is written before the damage is applied because takeDamage()
// can reach Death() before it returns.
float DefenceUnit::NormalHit(const DamageInfo& hit, bool Vamp) {
    if (isDeath || !GM) return 0;
    if (traits.hitSound) GM->Hitsound();
    if (traits.flinchChance > 0 && dice().percent(traits.flinchChance)) flinch();
    CurrentDeath = hit.GetD;
    const float taken = takeDamage(hit);
    return Vamp ? taken : 0;
}

// `MuSuck` brings the damage to 0, yet the hit still shows its number, records the attacker and
// may turn the unit. The result is not capped by the HP that was left.
float DefenceUnit::takeDamage(const DamageInfo& hit) {
    const float taken = MuSuck ? 0 : damageTaken(hit, unitInfos.Property, xPStat.Armor, xPStat.MagicArmor, ARMORBUFF);
    lastAttacker = hit.Who;
    DamageScan(toInt(taken), hit.Cri);
    considerAttacker(hit.Who);
    // Tested after DamageScan(), which may just have killed the unit.
    if (!isDeath && hit.Who && hit.Who == GM->Player) GM->playerInfo->SetItemEffect(*this);
    return taken;
}

// A unit with a target turns only under `AlsoFromCastle`, when that target is a castle unit and
// the attacker is no archer. An idle one accepts any attacker but a tower, except that
// `WhenIdleButNoArchers` also refuses archers.
void DefenceUnit::considerAttacker(const Ref<Object>& attacker) {
    using enum UnitTraits::Retarget;
    if (traits.retarget == Never || !attacker || attacker->has<AbstractTower>()) return;
    const bool isArcher = attacker->has<CastleUnitArcher>();
    const bool turns = CurrentTarget
                           ? traits.retarget == AlsoFromCastle && !isArcher && CurrentTarget->has<CastleUnit>()
                           : traits.retarget != WhenIdleButNoArchers || !isArcher;
    if (turns) CurrentTarget = attacker;
}

void DefenceUnit::DamageScan(int damage, bool cri) {
    if (!object().activeSelf()) return;
    showNumber(damage, cri);
    Setting_HP(damage);
}

// With a highest rise of 0.25, successive numbers sit at 0.1, 0.2, 0, 0.1 and so on.
Vec3 DefenceUnit::nextNumberPlace() {
    ShowDamageY += kNumberRise;
    if (ShowDamageY > traits.highestNumberRise) ShowDamageY = 0;
    return raised(overhead(), ShowDamageY);
}

void DefenceUnit::showNumber(int damage, bool cri) {
    const Vec3 place = nextNumberPlace();
    if (cri) {
        showDamage->request_CriDamage(place, damage);
    } else if (traits.allyNumbers) {
        showDamage->request_AllyDamage(place, damage);
    } else {
        showDamage->request_Damage(place, damage);
    }
}

// Subtracts `damage` rather than assigning it. Each further hit at HP below 1 calls Death() again,
// so an override must cope with repeats, as FlyTurtle does by checking fall().
void DefenceUnit::Setting_HP(int damage) {
    xPStat.HP = saturatedDifference(xPStat.HP, damage);
    if (xPStat.HP < 1) {
        Death();
    } else if (traits.healthBar) {
        healthBar.show();
    }
}

void DefenceUnit::getHeal(const HealInfo& heal) {
    if (GM) restore(toInt(heal.Damage));
}

// The number shows the full amount even when the cap cuts it: at 90 of 100 HP, a heal of 30 gives
// 100 HP and displays 30.
void DefenceUnit::restore(int amount) {
    xPStat.HP = std::min(saturatedSum(xPStat.HP, amount), toInt(OriHP));
    showDamage->Request_EnemyHill(raised(overhead(), ShowDamageY), amount);
}

// A fraction for the health bar. Without a maximum it counts as full, which also avoids dividing
// by zero.
float DefenceUnit::getHP() {
    return OriHP > 0 ? static_cast<float>(xPStat.HP) / OriHP : 1;
}

// A negative value is healing: -40 becomes NetworkHeal(40). The saturated negation keeps the
// lowest int from overflowing.
void DefenceUnit::NetworkDamage(int Damage) {
    if (Damage < 0) {
        NetworkHeal(saturatedDifference(0, Damage));
    } else {
        Network_Hp(Damage);
    }
}

void DefenceUnit::ArmorDebuff(float Debuff, float Times) {
    ARMORBUFF += Debuff;
    DebuffHandler = runBound(DebuffTime(Times));
}

Routine DefenceUnit::DebuffTime(float duration) {
    co_await seconds(duration);
    ARMORBUFF = 1;
}

// Damage over time

void DefenceUnit::DotDam(SharedDot dot) {
    if (isDeath || !GM) return;
    // Must come before the move below, which empties `dot`. The routine keeps its own handle to
    // the entry, so it sees the ticks the list has used up meanwhile.
    if (traits.epidemic && isContagious(dot->DamageInfo)) EpidemicHandler = run(Epidemic(dot));
    dotDamage.add(std::move(dot), traits.dotMerge);
}

// Skips NormalHit(), so a tick makes no hit sound, causes no flinch and never changes the target.
void DefenceUnit::DotHit(const DamageInfo& tick) {
    lastAttacker = tick.Who;
    if (!isDeath)
        DamageScan(toInt(damageTaken(tick, unitInfos.Property, xPStat.Armor, xPStat.MagicArmor, ARMORBUFF)), tick.Cri);
}

// One tick is spent on spreading, and neighbours receive the same entry, not a fresh one. The
// chain dies out because each spread lowers the shared `Num`, and nothing spreads at 0.
Routine DefenceUnit::Epidemic(SharedDot dot) {
    co_await seconds(kEpidemicDelay);
    if (dot->Num <= 0) co_return;
    --dot->Num;
    forEachInSphere(position(), kEpidemicRadius, kEnemySide, dot->Num,
                    [&](AllUniOBJ& neighbour) { neighbour.DotDam(dot); });
}

// Crowd control

void DefenceUnit::NuckBackMethod(float Speed, Vec3 HitPoint) {
    // `Weight` absorbs part of the push: speed 5 against weight 3 moves the unit 2, and speed 3
    // does nothing.
    if (traits.control != UnitTraits::Control::Applies || isDeath || Stun || Speed <= Weight) return;
    Stun = true;
    NuckBack = run(NuckBacks(Speed - Weight, normalized(position() - HitPoint)));
}

// Each step interpolates from the current position, not the start, so the push is quick at first:
// by the tenth step, at `t` 0.2, only about 31% of the way is left. Death ends it early, and
// `Stun` is cleared either way.
Routine DefenceUnit::NuckBacks(float distance, Vec3 direction) {
    const Vec3 end = position() + flattened(direction) * distance;
    for (float t = 0; t < 1 && !isDeath;) {
        t += kKnockBackStep;
        transform().setPosition(lerp(position(), end, t));
        co_await seconds(kKnockBackStep);
    }
    Stun = false;
}

// `HitOnly` units take the damage but no stun. Whether the unit can be controlled is asked after
// the hit, which may have killed it.
void DefenceUnit::StunAttack(const DamageInfo& hit, float Times) {
    if (traits.control == UnitTraits::Control::Ignored) return;
    NormalHit(hit, false);
    if (traits.control == UnitTraits::Control::Applies && canBeControlled()) stunFor(Times);
}

Routine DefenceUnit::StunMethod(float duration) {
    Stun = true;
    showStun(true);
    co_await seconds(duration);
    showStun(false);
    Stun = false;
}

void DefenceUnit::SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) {
    if (traits.control == UnitTraits::Control::Ignored || isDeath || !GM) return;
    // An already slowed or stunned unit takes just the hit; its running slow is neither prolonged
    // nor replaced.
    if (traits.control == UnitTraits::Control::Applies && !Ice && !Stun) restart(MezzHandler, slow(SlowValue, Times));
    NormalHit(hit, false);
}

// endSlow() gets the same factor as beginSlow(), and `Ice` blocks a second slow in between, so the
// two calls stay paired.
Routine DefenceUnit::slow(float factor, float duration) {
    Ice = true;
    beginSlow(factor);
    co_await seconds(duration);
    endSlow(factor);
    Ice = false;
}

}  // namespace hw
