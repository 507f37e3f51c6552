/*
 * Runs a summoned ally from its appearance to its removal. init sets up a life and starts
 * BossSommon, which every 0.2 seconds chooses between going home, engaging the current target and
 * looking for a new one. The blow itself is struck in Attacks, apart from the loop. Death plays
 * out before the body leaves the field, while DestroyObject removes it at once.
 */
#include "defence/middle_sommon.hpp"

#include "core/gamemanger.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "units/combat.hpp"
#include "units/wave_rules.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.flinchChance = 25,
                             .retarget = UnitTraits::Retarget::WhenIdle,
                             .healthBar = true,
                             .epidemic = true,
                             .particles = {.feedsLifesteal = false}};

constexpr float kStep = 0.2f;
constexpr int kSearchStopChance = 10;
// About 1.4 units from home counts as being there.
constexpr float kSquaredHomeDistance = 2;

}  // namespace

HW_COMPONENT(MiddleSommon);

MiddleSommon::MiddleSommon() : AgentUnit(kTraits) {}

void MiddleSommon::describe(Fields& fields) {
    AgentUnit::describe(fields);
    HW_FIELDS(PatrollDistance, CiriticalClass);
    HW_OPERATIONS(Attacks, Death_2s);
}

void MiddleSommon::init(int level, int /*Network_Load*/) {
    if (agent) agent->stoppingDistance = OriginalDistacne;
    if (isDeath) leaveField();  // a body that still lies there must not get up in its death pose
    beginAgentLife(level, -1, 2.5f);
    CurrentState = UnitState::Ready;
    GM->AllyAdd(transform());
    const auto [motion, stats] = waveStats(Name, WaveRank::Ordinary, level, false);
    takeStats(motion, stats);
    xPStat.CriticalRate += CiriticalClass;
    unitInfos.MoveSpeed = agent->speed;
    Handler = run(BossSommon());
}

Routine MiddleSommon::BossSommon() {
    co_await seconds(1.5f);
    object().setActive(true);
    agent->setEnabled(true);
    // `Back` outlives a step, so the two distances do not make it waver. Past a squared distance
    // of 100, the default leash, it turns back, and it keeps running at 50, where an ally on its
    // way out would still fight.
    for (bool Back = false;; co_await seconds(kStep)) {
        // Skipping still passes through the wait in the loop's header, so a stunned ally does not
        // spin.
        if (Stun) continue;
        const float BackDistance = squaredDistance(OriginPos, position());
        Back = Back || BackDistance > PatrollDistance;
        // Its usual stopping distance would leave it short of home, running for ever.
        agent->stoppingDistance = Back ? 0 : OriginalDistacne;
        if (Back) {
            Back = BackDistance > kSquaredHomeDistance;
            CurrentTarget = {};
            Back ? runTo(OriginPos) : halt();
        } else if (CurrentTarget) {
            // The loop waits for the attack to finish, so the leash is not looked at during that
            // pause.
            co_await engage();
        } else {
            setRunning(false);
            CurrentTarget = nearestEnemy({position(), kSearchStopChance, static_cast<float>(unitInfos.PatrollRange)});
        }
    }
}

// Out of reach it only renews the destination and returns, to be called again at the next step. In
// reach it stands, swings and waits out the attack timer plus one second.
Routine MiddleSommon::engage() {
    if (squaredDistanceTo(CurrentTarget) > PowDistance) {
        runTo(CurrentTarget->position());
    } else {
        face(CurrentTarget->position());
        halt();
        setRunning(false);
        animator->setTrigger("Attack");
        co_await seconds(unitInfos.AttackTimer + 1);
    }
    // The target may have left the field during the wait; clearing it lets the next step search
    // again.
    if (!isOnField(CurrentTarget)) CurrentTarget = {};
}

void MiddleSommon::runTo(Vec3 point) {
    setRunning(true);
    agent->setDestination(point);
}

// Checks target and reach again, since the enemy may have moved away or gone after the swing
// began.
void MiddleSommon::Attacks() {
    if (CurrentTarget && squaredDistanceTo(CurrentTarget) <= PowDistance) strike(CurrentTarget, DeathKind::Normal);
}

void MiddleSommon::Death() {
    // A second death must not restart the animation or queue another removal.
    if (isDeath) return;
    GM->getGeneral(DeathAudio);
    halt();
    isDeath = true;
    AllHandler();
    animator->setTrigger("Death");
    // Called by name, so the string must match the operation listed in describe. The delay leaves
    // the body lying for 1.5 seconds; init removes it sooner if the ally is needed again.
    invokeLater("Death_2s", 1.5f);
}

void MiddleSommon::DestroyObject() {
    hub().AllyDestroy(transform());
    isDeath = true;
    AllHandler();
    leaveField();
}

}  // namespace hw
