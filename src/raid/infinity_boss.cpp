/*
 * Runs a boss that chases, casts and turns by itself. UnitPlay makes the decisions and
 * AutoRotation does the turning, both on the shared CurrentTarget. Each step handles a stagger, an
 * approach for a spell, or a possible cast followed by fight. Losing health can also start a cast
 * from outside the loop.
 */
#include "raid/infinity_boss.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "raid/boss_support.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{
    .flinchChance = 5, .retarget = UnitTraits::Retarget::WhenIdle, .dotMerge = DotList::Merge::Newer};

constexpr float kDamageShare = 0.5f;
constexpr float kHealthShare = 0.7f;
constexpr float kStep = 0.02f;
constexpr float kFirstSpellSeconds = 1;
constexpr float kTurnRate = 1.5f;
constexpr int kSearchStopChance = 10;

}  // namespace

HW_COMPONENT(InfinityBoss);

InfinityBoss::InfinityBoss() : CastingBoss(kTraits) {}

void InfinityBoss::init(int level, int Network_Load) {
    beginBossLife(level, Network_Load);
    // Scaled after beginBossLife has taken the table's stats and before OriHP is set, so the bar
    // starts full: 10000 health becomes 7000 of 7000.
    xPStat.Damage = toInt(static_cast<float>(xPStat.Damage) * kDamageShare);
    xPStat.HP = toInt(static_cast<float>(xPStat.HP) * kHealthShare);
    OriHP = static_cast<float>(xPStat.HP);
    showHealth(GM->EnemyCastle);
    Handler = run(UnitPlay());
    RotationHandler = run(AutoRotation());
}

Routine InfinityBoss::UnitPlay() {
    co_await seconds(0.1f);
    appear();
    for (const double firstSpell = Time::time() + kFirstSpellSeconds;; co_await seconds(kStep)) {
        advanceSpellTimers(kStep);
        if (StateSpell.State == UnitState::Hit) {
            co_await castIfReady();
            recover(kStep);
        } else if (StateSpell.State == UnitState::SkillMove && CurrentTarget) {
            closeInForSpell();
        } else {
            if (Time::time() >= firstSpell && StateSpell.State != UnitState::SkillMove) co_await castIfReady();
            co_await fight();
        }
    }
}

Routine InfinityBoss::fight() {
    if (!CurrentTarget) co_return searchForTarget();
    if (chase()) {
        co_await seconds(unitInfos.AttackTimer + 1);
        // The loop adds only kStep per pass, so the wait is made up for here: an AttackTimer of
        // 1.5 adds 2.5 seconds.
        advanceSpellTimers(unitInfos.AttackTimer + 1);
    }
    if (!isOnField(CurrentTarget)) CurrentTarget = {};
}

// A routine of its own, so that the boss keeps turning while UnitPlay waits for a cast or an
// attack.
Routine InfinityBoss::AutoRotation() {
    for (;; co_await nextFrame()) turnTowards(object(), CurrentTarget, kTurnRate);
}

void InfinityBoss::getTarget() {
    CurrentTarget = nearestAlly({.from = position(), .stopChance = kSearchStopChance});
}

// Keeps spells from following each other at once. With a cooldown of 10, a timer at 8 or 12 falls
// to 6, leaving over four seconds, while one at 5 stays.
float InfinityBoss::heldBack(float timer, float cooldown) const {
    return timer > cooldown * 0.7f ? cooldown * 0.6f : timer;
}

void InfinityBoss::Death() {
    // Keeps a second killing blow from giving the experience twice.
    if (isDeath) return;
    fall();
    showDeath();
}

}  // namespace hw
