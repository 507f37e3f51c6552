/*
 * Drives one middle boss from its spawn to its parking place. init sets its stats and gather point
 * and starts the BossWave coroutine, whose turns, unless it is stunned, look for work, take one
 * step and sleep for the seconds that the step returned. The loop starts blows but does not land
 * them: beginStrike sets the animator's trigger, and Attacks, exposed by name in describe, applies
 * the heal or the damage. The steps share CurrentTarget, isMove and DoneAttack; once gather sets
 * DoneAttack, the boss hunts no more in that life.
 */
#include "units/wave_middle.hpp"

#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "town/journal.hpp"
#include "units/combat.hpp"
#include "units/wave_field.hpp"
#include "units/wave_rules.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.flinchChance = 25,
                             .retarget = UnitTraits::Retarget::WhenIdleButNoArchers,
                             .healthBar = true,
                             .epidemic = true,
                             .quickFactor = 0.65f};

constexpr float kStep = 0.2f;
// Pauses are not added, so the real time can be far longer: with an AttackTimer of 1 a striking
// turn lasts 2 + 0.2 seconds, and some fifty of them make about 110 seconds.
constexpr float kRetargetAfter = 10;  // of steps' time, whatever they paused
constexpr int kSearchStopChance = 10;
constexpr float kWorthHealing = 0.8f;
constexpr float kHealRadius = 8;
constexpr int kMostHealed = 10;
constexpr int kMiddleBossKillsCounter = 1;

}  // namespace

HW_COMPONENT(WaveMiddle);

WaveMiddle::WaveMiddle() : AgentUnit(kTraits) {}

void WaveMiddle::describe(Fields& fields) {
    AgentUnit::describe(fields);
    HW_FIELDS(etcClass, OpenAttack, MyAttack, MyDeath, RealParent);
    HW_OPERATIONS(Attacks, Death_2s);
}

void WaveMiddle::init(int level, int number) {
    beginAgentLife(level, number, 2.5f);
    CurrentState = UnitState::Ready;
    get<Collider>()->setEnabled(true);
    joinEnemies();
    OrderVecor = WaveField::randomGatherPoint(position().y);
    const auto [motion, stats] = waveStats(Name, WaveRank::Middle, level);
    takeStats(motion, stats);
    if (OpenAttack) OpenAttack->init(this, Double);
    Handler = run(BossWave());
}

Routine WaveMiddle::BossWave() {
    co_await seconds(isPriest() ? 0.25f : 0.35f);
    object().setActive(true);
    agent->setEnabled(true);
    isMove = DoneAttack = false;
    // The wait stands in the loop's increment, so the continue of a stunned turn still sleeps for
    // kStep; otherwise the coroutine would spin without yielding.
    for (float targetAge = 0;; co_await seconds(kStep)) {
        if (Stun) continue;
        targetAge += kStep;
        if (targetAge > kRetargetAfter) {
            targetAge = 0;
            CurrentTarget = {};
        }
        if (!DoneAttack) isPriest() ? getTargetHeal() : getTarget();
        // Noted before the pause, since the target may leave the field while the boss sleeps. It
        // is then dropped, and clearing isMove makes the next walkTo start the run again.
        const bool engages = !DoneAttack && CurrentTarget;
        const float pause = DoneAttack ? besiege() : engages ? engage() : gather();
        if (pause > 0) co_await seconds(pause);
        if (engages && !isOnField(CurrentTarget)) {
            CurrentTarget = {};
            isMove = false;
        }
    }
}

// PowDistance is a squared length. The distance tested is to the gather point, not to the castle:
// with PowDistance 4 the boss strikes from within 2 of its place and otherwise walks towards its
// target.
float WaveMiddle::besiege() {
    if (squaredDistance(position(), OrderVecor) > PowDistance) {
        if (!CurrentTarget) CurrentTarget = WaveField::castle();
        walkTo(CurrentTarget->position());
        return 0;
    }
    CurrentTarget = WaveField::castle();
    beginStrike();
    return unitInfos.AttackTimer + 1;
}

float WaveMiddle::gather() {
    agent->stoppingDistance = WaveField::kGatherDistance;
    walkTo(OrderVecor);
    if (squaredDistance(position(), OrderVecor) <= PowDistance) {
        // The gather point has a stopping distance of its own; the usual one must be put back
        // here, because besiege does not set it.
        agent->stoppingDistance = OriginalDistacne;
        DoneAttack = true;
        transform().setYaw(WaveField::kGatheredYaw);
    }
    return isPriest() ? 2 : 0;
}

float WaveMiddle::engage() {
    agent->stoppingDistance = OriginalDistacne;
    if (squaredDistanceTo(CurrentTarget) > PowDistance) {
        walkTo(CurrentTarget->position());
        return 0;
    }
    face(CurrentTarget->position());
    setRunning(false);
    beginStrike();
    return unitInfos.AttackTimer + (isPriest() ? 1.5f : 1);
}

// An empty search leaves the old target in place, whereas getTargetHeal overwrites it each time.
void WaveMiddle::getTarget() {
    const Ref<Object> nearest =
        nearestAlly({.from = position(), .stopChance = kSearchStopChance, .accepts = WaveField::isWithinReach});
    if (nearest) CurrentTarget = nearest;
}

void WaveMiddle::getTargetHeal() {
    CurrentTarget = weakestEnemy(kSearchStopChance, &object());
    if (CurrentTarget && CurrentTarget->get<AllUniOBJ>()->getHP() >= kWorthHealing) CurrentTarget = {};
}

void WaveMiddle::walkTo(Vec3 point) {
    if (!std::exchange(isMove, true)) setRunning(true);
    agent->setDestination(point);
}

void WaveMiddle::beginStrike() {
    isMove = false;
    halt();
    animator->setFloat("AttackRandom", static_cast<float>(dice().range(0, 2)));
    animator->setTrigger("Attack");
}

void WaveMiddle::Attacks() {
    if (!CurrentTarget || isDeath) return;
    if (etcClass == etcClass::Open) {
        OpenAttack->object().setActive(true);
    } else if (isPriest() && !DoneAttack && CurrentTarget->layer() == kEnemyLayer) {
        heal(CurrentTarget);
        forEachInSphere(CurrentTarget->position(), kHealRadius, kEnemySide, kMostHealed,
                        [this](AllUniOBJ& patient) { heal(patient); });
    } else if (isPriest() || DoneAttack || squaredDistanceTo(CurrentTarget) <= 1.5f * PowDistance) {
        // The limit is 1.5 times a squared distance, so the reach grows by about 1.22: with
        // PowDistance 4 a blow begun within 2 still lands at 2.4 but not at 2.5.
        strike(CurrentTarget, MyAttack);
    }
}

void WaveMiddle::Death() {
    // A second call must not count the kill or pay its reward again.
    if (isDeath) return;
    GM->getGeneral(DeathAudio);
    halt();
    isDeath = true;
    AllHandler();
    get<Collider>()->setEnabled(false);
    Journal::journal->Increment(kMiddleBossKillsCounter, 1);
    grantWaveKill(*this, WaveRank::Middle);

    if (CurrentDeath != DeathKind::Normal && MyDeath.contains(CurrentDeath)) {
        if (CurrentDeath == DeathKind::Explosion) showDamage->Request_AnimsDeath(position(), Name);
        Death_2s();
    } else {
        animator->setTrigger("Death");
        invokeLater("Death_2s", 1.5f);
    }
}

void WaveMiddle::Death_2s() {
    leaveField();
    if (RealParent) transform().setParent(RealParent);
    transform().setPosition(WaveField::kParking);
}

void WaveMiddle::DestroyObject() {
    isDeath = true;
    AllHandler();
    leaveField();
}

void WaveMiddle::ResetObject() {
    isDeath = false;
    AllHandler();
    Death_2s();
}

}  // namespace hw
