// What a soldier does: as a fighter or a priest in a wave, and in the defence arena.

#include "defence/ally_wave.hpp"
#include "defence/unit_spell_action.hpp"
#include "platform/animation/clip_animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/combat.hpp"
#include "units/unit_clips.hpp"

namespace hw {
namespace {

constexpr float kFighterStep = 0.05f;
constexpr float kSlowStep = 0.2f;
constexpr float kSwingSeconds = 1;
// Given to each target search below, for foes and allies alike.
constexpr int kSearchStopChance = 25;
constexpr float kSightOverReach = 1.5f;
constexpr float kPriestRetargetAfter = 10;
constexpr float kHoldingSight = 0.25f;
constexpr float kReachAgainstTowers = 1.25f;
// The front of an arena castle, along z.
constexpr float kCastleNearEnd = -22, kCastleFarEnd = 28;

}  // namespace

void AllyWave::walkTo(Vec3 point) {
    clips_->crossFade(UnitClip::kRun);
    agent->setDestination(point);
}

// The loops co_await this, so they decide nothing else until the swing is over: with an
// AttackTimer of 0.5 the soldier stands for 1.5 seconds.
Routine AllyWave::swingAt(Vec3 point) {
    face(point);
    halt();
    clips_->crossFade(UnitClip::kAttack);
    co_await seconds(unitInfos.AttackTimer + kSwingSeconds);
    clips_->crossFade(UnitClip::kIdle);
}

Routine AllyWave::engage() {
    const Vec3 point = CurrentTarget->position();
    if (isInReach(point)) {
        co_await swingAt(point);
    } else {
        walkTo(point);
    }
    // The swing takes time, so the target may have left the field meanwhile; one that is still
    // there is kept for the next pass.
    if (isOnField(CurrentTarget)) co_return;
    CurrentTarget = {};
    // Without a halt a wave soldier would run on to where the lost target stood. One with an order
    // gets its next goal from Defence_PVP.
    if (!PVP_OrderTarget) halt();
}

void AllyWave::castIfReady(bool ready, float& counter) {
    if (!ready) return;
    Spell->StartSpell(CurrentTarget);
    counter = 0;
}

/// The spell's counter counts steps, so the time spent swinging adds nothing to it.
Routine AllyWave::AttackClass() {
    co_await seconds(0.5f);
    // The wait is the loop's step, so `continue` still goes through it. A stunned pass adds
    // nothing to the spell's counter.
    for (float SpellColltime = 0;; co_await seconds(kFighterStep)) {
        if (Stun) continue;
        SpellColltime += kFighterStep;
        if (CurrentTarget) {
            // Spell is tested first, as without one there is no CoolTime to read.
            castIfReady(Spell && SpellColltime >= Spell->CoolTime, SpellColltime);
            co_await engage();
        } else {
            clips_->crossFade(UnitClip::kIdle);
            CurrentTarget = nearestEnemy({position(), kSearchStopChance, kSightOverReach * PowDistance});
        }
    }
}

Routine AllyWave::PriestClass() {
    for (float targetAge = 0, SpellCoolTime = 0;; co_await seconds(kSlowStep)) {
        SpellCoolTime += kSlowStep;
        targetAge += kSlowStep;
        // The age counts passes and is not reset by a new choice. After about fifty passes the
        // target is dropped, and the search below runs in the same pass.
        if (targetAge > kPriestRetargetAfter) {
            targetAge = 0;
            CurrentTarget = {};
        }
        if (CurrentTarget) {
            castIfReady(Spell && SpellCoolTime > Spell->CoolTime, SpellCoolTime);
            co_await engage();
        } else {
            CurrentTarget = weakestAlly(kSearchStopChance, &object());
        }
    }
}

/// It only looks for foes while it is on its way; once arrived, it fights those who strike it.
Routine AllyWave::Defence_PVP() {
    // Drawn once, so the soldier keeps one spot along the castle's front. PVP_OrderTarget must be
    // set before the routine starts.
    const Vec3 orderVector{PVP_OrderTarget->position().x, position().y, dice().range(kCastleNearEnd, kCastleFarEnd)};
    for (;; co_await seconds(kSlowStep)) {
        const Vec3 goal = Go_Attack ? orderVector : OriginPos;
        if (CurrentTarget) {
            co_await engage();
        } else if (!isInReach(goal)) {
            walkTo(goal);
            PVPgetTarget(Go_Attack);
        } else if (Go_Attack) {
            co_await swingAt(goal);
        } else {
            // Being in reach is not yet standing on the spot, so the soldier gets a second to run
            // on before it idles.
            agent->setDestination(goal);
            co_await seconds(1);
            clips_->crossFade(UnitClip::kIdle);
        }
    }
}

// A marching soldier searches around itself with its full range. One at its post searches around
// OriginPos with a quarter of it, 5 for a PatrollRange of 20, so that it is not drawn far away.
void AllyWave::PVPgetTarget(bool marching) {
    const auto sight = static_cast<float>(unitInfos.PatrollRange);
    const NearestSearch search{marching ? position() : OriginPos, kSearchStopChance,
                               marching ? sight : kHoldingSight * sight};
    CurrentTarget = Enemys ? nearestAlly(search) : nearestEnemy(search);
    if (!CurrentTarget) return;
    const float factor = CurrentTarget->has<D_TowerShoot>() ? kReachAgainstTowers : 1;
    // Scaled from the original values, so the factor cannot build up: a distance of 4 becomes 5
    // against a tower and 4 again for the next other target.
    agent->stoppingDistance = OriginalDistacne * factor;
    PowDistance = OriginalPowDistance * factor;
}

}  // namespace hw
