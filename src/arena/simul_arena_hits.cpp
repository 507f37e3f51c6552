/*
 * Works out the damage the hero deals, takes and heals, and runs the states and set buffs that
 * hits bring. Outgoing strikes get a `DamageInfo` from `getDamage` and pass it to the victim's
 * `NormalHit`, whose return value feeds lifesteal. Incoming ones go through the hero's own
 * `NormalHit`, which lowers `HPVALUE` and calls `die` below 1. Stuns, slows and pushes are
 * routines that raise `Stun` or `Ice` for their duration, and `Stun` is the flag that pauses
 * `fight`.
 */
#include "arena/simul_arena.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "heroes/hero_rules.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "units/combat.hpp"
#include "units/hit_objects.hpp"

namespace hw {
namespace {

constexpr float kNumberHeight = 3;
constexpr float kHitNumberHeight = 3.5f;
constexpr int kStaggerChance = 10;
constexpr float kPushResisted = 1.5f;
constexpr ParticleRules kParticleRules{.doubleChance = 35};

constexpr float kSplashRadius = 3;
constexpr int kSplashVictims = 4;
constexpr float kWhirlwindMana = 0.5f;
constexpr float kLifestealDivisor = 10000;

constexpr float kButcherHealShare = 0.4f;
constexpr int kButcherRageChance = 20;
constexpr float kButcherRageStep = 0.1f;
constexpr float kButcherRageCap = 1.3f;
constexpr int kCooldownResetChance = 5;
constexpr int kFrenzyChance = 1;

}  // namespace

// Dealing

DamageInfo SimulArena::getDamage(SpellProperty spellProperty, DeathKind deathKind, float Value) {
    const auto highest = static_cast<float>(playerDetail.Damage);
    const bool critical = dice().value() < playerDetail.CriticalRate;
    // The roll lies between the `Proficiency` share of the damage and the full damage; only a roll
    // that is not critical loses its fraction.
    float damage = dice().range(highest * playerDetail.Proficiency, highest);
    damage = critical ? damage + damage * playerDetail.CriticalDamage : std::trunc(damage);
    damage += damage * Value;
    // Each share builds on the result so far. A plain roll of 200 with `Value` 0.2 becomes 240,
    // and `DAMAGEBUFF` at its resting 1 doubles that to 480.
    damage += damage * DAMAGEBUFF;
    return {.Cri = critical, .Damage = damage, .Who = transform(), .GetD = deathKind, .property = spellProperty};
}

void SimulArena::AreaAttack(Ref<Transform> pos) {
    if (dice().value() >= playerDetail.AreaRate) return;
    forEachInSphere(pos->position(), kSplashRadius, kPlayerSide, kSplashVictims, [this](AllUniOBJ& victim) {
        victim.NormalHit(getDamage(SpellProperty::NONE, DeathKind::Normal, 0), false);
    });
}

void SimulArena::WHEELWIND(float Range, SpellProperty spellProperty, int num) {
    const Colliders found = Physics::overlapBox(position(), Vec3(Range), transform().rotation(), kPlayerSide);
    if (found.empty()) return;
    // Granted once for a sweep that finds something, however many it strikes.
    GeneralMpIncrease(kWhirlwindMana);
    forFirst(found, num, [&](AllUniOBJ& victim) {
        strikeWithLifesteal(victim, spellProperty);
        // Rolled again for each victim, but centred on the hero and not on the one struck.
        AreaAttack(transform());
    });
}

void SimulArena::strikeWithLifesteal(AllUniOBJ& victim, SpellProperty element) {
    const DamageInfo hit = getDamage(element, DeathKind::Normal, 0);
    // Rolled before the hit, because the hero's `NormalHit` reports its damage only when told that
    // the striker steals life; otherwise it returns 0.
    const bool steals = dice().value() < playerDetail.VampireRate;
    const float dealt = victim.NormalHit(hit, steals);
    if (steals) Vamp_(dealt);
}

void SimulArena::Vamp_(float Damage) {
    // `Vampire` counts in ten-thousandths: 500 turns 400 damage into 20 HP.
    gainHealth(playerDetail.Vampire / kLifestealDivisor * Damage);
}

void SimulArena::WarriorVamp(float Damage) {
    gainHealth(dice().range(0.03f, 0.08f) * Damage);
}

void SimulArena::gainHealth(float amount) {
    if (isDeath) return;
    // The saturated sum keeps a huge heal from overflowing before the cap applies. The number
    // shown below is the whole amount, even if the cap cut it.
    playerDetail.HPVALUE = std::min(saturatedSum(playerDetail.HPVALUE, toInt(amount)), toInt(OriginalHP));
    hub().DamageCanvas->Request_Vamp(raised(position(), kNumberHeight), toInt(amount));
}

// Taking

float SimulArena::NormalHit(const DamageInfo& hit, bool Vamp) {
    if (!isFighting() || isDeath) return 0;
    ShowDamage& feedback = *hub().DamageCanvas;
    if (dice().value() < playerDetail.Avoidance) {
        feedback.Request_Miss(raised(position(), kNumberHeight));
        return 0;
    }
    // `Moving` removes the damage but not the hit: a 0 is shown, and the hero can still stagger.
    const float passed =
        Moving ? 0 : damageThroughArmor(hit, playerDetail.Armor, playerDetail.playerAttributes[0].Armor);
    // Negative damage is raised to zero first, so that armour cannot turn a hit into a heal. Then
    // 80 with an `ARMORBUFF` of 0.5 costs 40 HP.
    const int taken = toInt(std::max(passed, 0.f) * ARMORBUFF);
    feedback.request_AllyDamage(raised(position(), kHitNumberHeight), taken);
    playerDetail.HPVALUE = saturatedDifference(playerDetail.HPVALUE, taken);

    if (playerDetail.HPVALUE < 1) {
        die();
    } else {
        if (!BarHP) borrowBar();
        if (dice().percent(kStaggerChance)) {
            // `Movings` is the lunge of a sword swing, which a stagger breaks off.
            stop(Movings);
            agent->clearDestination();
            AniMatorManager("HIT");
        }
    }
    return Vamp ? static_cast<float>(taken) : 0;
}

void SimulArena::onParticleHit(Object& emitter) {
    if (isFighting()) takeParticleHit(*this, object(), emitter, kParticleRules);
}

void SimulArena::StunAttack(const DamageInfo& hit, float Times) {
    NormalHit(hit, false);
    // Stuns and slows share `Mezzhandler`, so while either flag is up a new one is ignored and
    // does not prolong the old.
    if (isFighting() && !Ice && !Stun) Mezzhandler = run(stunned(Times));
}

Routine SimulArena::stunned(float duration) {
    Stun = true;
    standStill();
    co_await seconds(duration);
    Stun = false;
}

void SimulArena::SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) {
    if (!isFighting() || isDeath) return;
    if (!Ice && !Stun) restart(Mezzhandler, slowed(SlowValue, Times));
    NormalHit(hit, false);
}

Routine SimulArena::slowed(float factor, float duration) {
    Ice = true;
    agent->speed *= factor;
    co_await seconds(duration);
    // Returning to the stored speed avoids rounding drift, and is right because `SlowAttaCk` lets
    // only one slow run at a time.
    agent->speed = OriginSpeed;
    Ice = false;
}

void SimulArena::NuckBackMethod(float Speed, Vec3 HitPoint) {
    // Resistance comes off the push first: a speed of 2 moves the hero by 0.5, and one of 1.5 or
    // less does nothing.
    const float distance = Speed - kPushResisted;
    if (!isFighting() || Stun || distance <= 0) return;
    Vec3 direction = normalized(position() - HitPoint);
    // Flattened after normalizing, so a blow from above or below pushes less far.
    direction.y = 0;
    NuckBack = run(knockedBack(position() + direction * distance));
}

Routine SimulArena::knockedBack(Vec3 destination) {
    // Borrowing the stun flag keeps `fight` from giving the agent a new destination during the
    // glide.
    Stun = true;
    standStill();
    co_await glide(object(), destination, 0.02f, 0.02f);
    Stun = false;
}

void SimulArena::DotDam(SharedDot dot) {
    if (isFighting() && !isDeath) dotDamage.add(std::move(dot), DotList::Merge::Newer);
}

void SimulArena::DotHit(const DamageInfo& tick) {
    if (isDeath) return;
    const float passed = damageThroughArmor(tick, playerDetail.Armor, playerDetail.playerAttributes[0].Armor);
    hub().DamageCanvas->request_Damage(raised(position(), kNumberHeight), toInt(std::max(passed * ARMORBUFF, 0.f)));
}

// Equipment sets. The timed buffs share one handle: one that is cut short stays until a later one ends.

void SimulArena::SetItemEffect(ITEMSEST WhatSet, int EffectNumber) {
    const int pieces = piecesWorn(playerDetail.equipSetEffect, WhatSet);
    const bool first = EffectNumber == 0 && pieces >= kFirstSetTier;
    const bool second = EffectNumber == 1 && pieces >= kSecondSetTier;
    if (WhatSet == ITEMSEST::ButcherSet) {
        // This has a handle of its own, so that a timed buff starting meanwhile does not cancel
        // the re-arming.
        if (first && SETSHIELD) SeteffectTimer2 = run(ButcherSet_1Effect());
        if (second && dice().percent(kButcherRageChance)) restart(SeteffectTimer, ButcherSet_2Effect());
    } else if (WhatSet == ITEMSEST::StormWind) {
        if (second) restart(SeteffectTimer, StormWind_2Effect());
    } else if (WhatSet == ITEMSEST::ExtremeAttack) {
        if (first && dice().percent(kCooldownResetChance) && !Cooltime.empty())
            Cooltime[dice().range(0, Cooltime.count())] = 0;
        if (second && dice().percent(kFrenzyChance)) restart(SeteffectTimer, ExtremeAttack_2Effect());
    }
}

Routine SimulArena::ButcherSet_1Effect() {
    SETSHIELD = false;
    // HP is set to this share, not raised by it: a full HP of 3500 gives 1400.
    playerDetail.HPVALUE = toInt(OriginalHP * kButcherHealShare);
    co_await seconds(30);
    SETSHIELD = true;
}

Routine SimulArena::ButcherSet_2Effect() {
    // A restart within the five seconds cuts off the reset below, so the buff climbs from 1 to
    // 1.1, 1.2 and at most 1.3, and each step begins a new five seconds.
    DAMAGEBUFF = std::min(DAMAGEBUFF + kButcherRageStep, kButcherRageCap);
    co_await seconds(5);
    DAMAGEBUFF = 1;
}

Routine SimulArena::StormWind_2Effect() {
    // Taken from `OriginDamage`, so repeated triggers renew the buff without compounding it: 300
    // becomes 375 each time.
    playerDetail.Damage = toInt(static_cast<float>(OriginDamage) * 1.25f);
    co_await seconds(5);
    playerDetail.Damage = OriginDamage;
}

Routine SimulArena::ExtremeAttack_2Effect() {
    playerDetail.Damage = toInt(static_cast<float>(OriginDamage) * 1.2f);
    // The extra damage is paid for with a tenth of the armour, and both return together after the
    // wait.
    playerDetail.Armor = OriginArmor * 0.9f;
    co_await seconds(30);
    playerDetail.Damage = OriginDamage;
    playerDetail.Armor = OriginArmor;
}

}  // namespace hw
