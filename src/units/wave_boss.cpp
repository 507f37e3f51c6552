/*
 * Runs the elite enemy of a wave through a routine that ticks while it lives. Each pass ages the
 * timers, finds a target if there is none, then casts, attacks or walks, in that order of
 * preference; without a target the boss goes to its gather point. PowDistance is compared with
 * squared distances throughout. Death stops the routines, grants the reward and leaves the removal
 * to a delayed Death_2s, which ResetObject calls directly.
 */
#include "units/wave_boss.hpp"

#include "core/gamemanger.hpp"
#include "defence/ally_boss.hpp"
#include "defence/ally_wave.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/combat.hpp"
#include "units/wave_field.hpp"
#include "units/wave_rules.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.flinchChance = 25,
                             .retarget = UnitTraits::Retarget::WhenIdle,
                             .healthBar = true,
                             .epidemic = true,
                             .quickFactor = 0.65f};

// Added to the timers once per pass, whatever time really went by, so 6.2 s is about 310 passes.
// The wait after an attack is not counted.
constexpr float kStep = 0.02f;
constexpr float kRetargetAfter = 6.2f;
constexpr int kSearchStopChance = 10;

// Makes a plain function for each component type, to be passed as the filter of a search.
template <class Kind>
bool isA(const Object& object) {
    return object.has<Kind>();
}

}  // namespace

HW_COMPONENT(WaveBoss);

WaveBoss::WaveBoss() : AgentUnit(kTraits) {}

void WaveBoss::describe(Fields& fields) {
    AgentUnit::describe(fields);
    HW_FIELDS(SpellCoolTime, waveBossKind, RealParent, SpellObject, OpenObject);
    HW_OPERATIONS(Attacks, SpellAttack, Death_2s);
}

void WaveBoss::init(int level, int number) {
    // The boss goes back under this holder between lives, and a child of an inactive parent stays
    // hidden.
    RealParent->setActive(true);
    transform().setPosition(WaveField::kBossSpawn);
    beginAgentLife(level, number, 3);
    joinEnemies();
    OrderVecor = {dice().range(27.f, 31.f), position().y, dice().range(16.5f, 31.5f)};
    const auto [motion, stats] = waveStats(Name, WaveRank::Boss, level);
    takeStats(motion, stats);
    Handler = run(BossWave());
}

void WaveBoss::AllHandler() {
    AgentUnit::AllHandler();
    stop(SpellHandler);
}

Routine WaveBoss::BossWave() {
    co_await seconds(0.25f);
    object().setActive(true);
    agent->setEnabled(true);
    for (float targetAge = 0, sinceSpell = 0;; co_await seconds(kStep)) {
        // Both timers stand still during a stun. As with the other continues, the loop's own wait
        // still runs, so the pass doesn't spin.
        if (Stun) continue;
        targetAge += kStep;
        sinceSpell += kStep;
        // Dropping the target makes the boss search again, so it can switch to one that has become
        // a better choice.
        if (targetAge > kRetargetAfter) {
            targetAge = 0;
            CurrentTarget = {};
        }
        if (!CurrentTarget) {
            setRunning(false);
            CurrentTarget = getTarget();
            if (!CurrentTarget) rally();
            // Even a target found just now is acted on only in the next pass.
            continue;
        }
        // Tested after the target, so no spell is cast without one. The timer still runs
        // meanwhile, and a boss that has waited long enough casts as soon as it has a target.
        if (sinceSpell > SpellCoolTime) {
            sinceSpell = 0;
            SpellConfirm();
            continue;
        }
        // Undoes the wider stopping distance that rally sets.
        agent->stoppingDistance = OriginalDistacne;
        const bool inReach = squaredDistanceTo(CurrentTarget) <= PowDistance;
        setRunning(!inReach);
        if (inReach) {
            face(CurrentTarget->position());
            halt();
            animator->setTrigger("Attack");
            co_await seconds(unitInfos.AttackTimer + 1);
        } else {
            agent->setDestination(CurrentTarget->position());
        }
        // Comes last because the target may have left the field during the wait after an attack.
        if (!isOnField(CurrentTarget)) CurrentTarget = {};
    }
}

void WaveBoss::rally() {
    agent->stoppingDistance = WaveField::kGatherDistance;
    agent->setDestination(OrderVecor);
    if (squaredDistance(position(), OrderVecor) <= PowDistance) {
        agent->stoppingDistance = OriginalDistacne;
        transform().setYaw(WaveField::kGatheredYaw);
    }
    setRunning(true);
}

// Looks first for what the kind prefers, and falls back on the nearest ally if that is missing or
// off the field. The castle kind skips both the check and the fallback.
Ref<Object> WaveBoss::getTarget() {
    const auto nearest = [this](TargetFilter accepts) {
        return nearestAlly({.from = position(), .stopChance = kSearchStopChance, .accepts = accepts});
    };
    Ref<Object> favourite;
    switch (waveBossKind) {
        case WaveBossKind::UnitAttack: favourite = nearest(isA<AllyWave>); break;
        case WaveBossKind::TowerAttack: favourite = nearestTower(); break;
        case WaveBossKind::BossAttack: favourite = nearest(isA<AllyBoss>); break;
        case WaveBossKind::HeroAttack: favourite = GM->Player; break;
        case WaveBossKind::CastleAttack: return WaveField::castle();
        case WaveBossKind::AllHeal:
            favourite = weakestEnemy(kSearchStopChance, &object());
            // Returns here instead of falling through, so the healer never turns on the hero's
            // side. If the weakest enemy isn't below 1, it has no target and rallies.
            return favourite && favourite->get<AllUniOBJ>()->getHP() < 1 ? favourite : nullptr;
    }
    // Anyone on the hero's side will do, the archers on the wall too.
    return isOnField(favourite) ? favourite : nearest(nullptr);
}

Ref<Object> WaveBoss::nearestTower() const {
    HastySearch search(kSearchStopChance);
    for (const BuildDefence& placed : GM->enemyManager->BuildDefence) {
        if (!isOnField(placed.Defence) || !placed.Defence->has<D_TowerShoot>()) continue;
        // A true from offer ends the scan early, before the remaining towers are compared.
        if (search.offer(placed.Defence, squaredDistanceTo(placed.Defence))) break;
    }
    return search.found();
}

void WaveBoss::Death() {
    if (isDeath) return;
    GM->getGeneral(DeathAudio);
    halt();
    isDeath = true;
    // Must come before SpellAttack below: it stops SpellHandler, the very routine in which the
    // healer's last spell runs.
    AllHandler();
    grantWaveKill(*this, WaveRank::Boss);
    animator->setTrigger("Dead");
    const bool isHealer = waveBossKind == WaveBossKind::AllHeal;
    if (isHealer) SpellAttack();
    // The healer stays 2.6 s instead of 1.2 s after its last spell. The name is given as text and
    // also listed in describe, so rename them together.
    invokeLater("Death_2s", isHealer ? 2.6f : 1.2f);
}

void WaveBoss::Death_2s() {
    leaveField();
    // Back under the holder of the set, whose switch then hides or shows the boss with it.
    transform().setParent(RealParent);
    transform().setPosition(WaveField::kParking);
}

void WaveBoss::DestroyObject() {
    isDeath = true;
    AllHandler();
    leaveField();
}

void WaveBoss::ResetObject() {
    isDeath = false;
    AllHandler();
    // Called directly, so a reset boss is parked at once, without the delay after a death.
    Death_2s();
    RealParent->setActive(false);
}

}  // namespace hw
