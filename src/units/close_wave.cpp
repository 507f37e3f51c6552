/*
 * Drives a wave enemy from its spawn point to the castle. `init` resets the unit, enlists it with
 * the enemies and starts `EnemyWave`, which first walks to a random lane, then closes in on
 * `CurrentTarget` and plays the attack clip within reach; `Attacks` carries out the blow. Stuns
 * and slows act on that loop through `Stun` and `slowFactor_`, and `AllHandler` ends it.
 */
#include "units/close_wave.hpp"

#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "platform/animation/clip_animator.hpp"
#include "platform/scene/fields.hpp"
#include "town/journal.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"
#include "units/unit_clips.hpp"
#include "units/wave_field.hpp"
#include "units/wave_rules.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.retarget = UnitTraits::Retarget::AlsoFromCastle, .epidemic = true};

// Squared distances.
constexpr float kAtLane = 2;
// Reaches of 2 units here and 10.5 below, squared to compare with `squaredDistance`.
constexpr float kMeleeReach = 4;
constexpr float kRangedReach = 110.25f;

constexpr float kAttackSeconds = 2;
constexpr int kWaveKillsCounter = 0;

}  // namespace

HW_COMPONENT(CloseWave);

CloseWave::CloseWave() : DefenceUnit(kTraits) {}

void CloseWave::describe(Fields& fields) {
    DefenceUnit::describe(fields);
    HW_FIELDS(etcClass, OpenAttack, MyAttack, MyDeath);
    HW_OPERATIONS(Attacks, Death_2s);
}

void CloseWave::init(int level, int number) {
    // `animator` is still empty only before the first life, so the spawn position is recorded once
    // and later lives start from it. This has to stay above the next line.
    if (!animator) OriginPos = position();
    animator = get<ClipAnimator>();
    beginLife(level, number);
    slowFactor_ = 1;
    transform().setPosition(OriginPos);
    object().setActive(true);
    animator->setEnabled(true);
    animator->crossFade(UnitClip::kIdle);

    if (OpenAttack) OpenAttack->init(this, Double);
    joinEnemies();
    SettingUnit();
    Handler = run(EnemyWave());
}

void CloseWave::SettingUnit() {
    // "Slime_2" is looked up as "Slime"; a slime's name without "_" is used whole.
    const auto [motion, stats] =
        waveStats(isSlime() ? Name.substr(0, Name.find('_')) : Name, WaveRank::Ordinary, Level, Enemys);
    takeStats(motion, stats);
    // `takeStats` has just replaced `unitInfos`, so the spread does not build up over lives. A
    // speed of 2 becomes 1.9 to 2.7.
    unitInfos.MoveSpeed *= dice().range(0.95f, 1.35f);
}

Routine CloseWave::EnemyWave() {
    co_await seconds(0.2f);
    const Vec3 lane = pickLane();
    face(lane);
    animator->crossFade(UnitClip::kRun);
    WaveField::Pace pace;
    // `CurrentTarget` is not looked at here, so a unit struck on the way to its lane still gets
    // there before it turns on anyone.
    for (bool arrived = false; !arrived; co_await nextFrame()) {
        pace.advance();
        if (Stun) continue;
        stepTowards(lane, pace.factor());
        arrived = squaredDistance(position(), lane) < kAtLane;
    }

    const float reach = etcClass == etcClass::Close ? kMeleeReach : kRangedReach;
    for (bool running = false;; co_await nextFrame()) {
        pace.advance();
        if (Stun) continue;
        if (!CurrentTarget) {
            CurrentTarget = WaveField::castle();
            continue;
        }
        const Vec3 point = approachPoint();
        face(point);
        if (squaredDistance(position(), point) < reach) {
            running = false;
            animator->crossFade(UnitClip::kAttack);
            co_await seconds(kAttackSeconds);
            animator->crossFade(UnitClip::kIdle);
        } else {
            // Fades in only on the first step of a run, not on each frame of it.
            if (!std::exchange(running, true)) animator->crossFade(UnitClip::kRun);
            stepTowards(point, pace.factor());
        }
        // Also covers a target destroyed during the attack's two seconds, since an empty reference
        // is not on the field. The next pass falls back to the castle.
        if (!isOnField(CurrentTarget)) CurrentTarget = {};
    }
}

Vec3 CloseWave::pickLane() const {
    // A unit whose x is already below the entry is not sent back; it only moves sideways.
    return {std::min(position().x, WaveField::kLaneEntry), position().y,
            dice().range(WaveField::kNearLane, WaveField::kFarLane)};
}

/// The castle spans every lane, so the unit keeps to its own.
Vec3 CloseWave::approachPoint() const {
    // Its own height is kept, so a difference in y adds nothing to the distance. From (30, 0, 4),
    // a castle at (0, 1, 0) is approached at (0, 0, 4).
    const Vec3 own = position(), target = CurrentTarget->position();
    return {target.x, own.y, CurrentTarget->has<CastleUnit>() ? own.z : target.z};
}

void CloseWave::stepTowards(Vec3 point, float pace) {
    transform().setPosition(moveTowards(position(), point, unitInfos.MoveSpeed * pace * slowFactor_));
}

void CloseWave::Attacks() {
    // An `Open` unit without a hit object goes on to the direct strike below.
    if (etcClass == etcClass::Open && OpenAttack) {
        OpenAttack->object().setActive(true);
    } else if (etcClass == etcClass::Priest) {
        heal(CurrentTarget);
    } else {
        strike(CurrentTarget, MyAttack);
    }
}

void CloseWave::showStun(bool stunned) {
    stunned ? animator->pause() : animator->resume();
}

void CloseWave::beginSlow(float factor) {
    slowFactor_ = factor;
    // Only a factor of 0, a freeze, stops the clip; 0.5 halves the steps and leaves the clip
    // running. `endSlow` needs the same factor to resume it.
    if (factor == 0) animator->pause();
}

void CloseWave::endSlow(float factor) {
    slowFactor_ = 1;
    if (factor == 0) animator->resume();
}

void CloseWave::Death() {
    if (isDeath) return;
    GM->getGeneral(DeathAudio);
    isDeath = true;
    AllHandler();
    Journal::journal->Increment(kWaveKillsCounter, 1);
    if (GM->CurrentContent != Content::PVP) grantWaveKill(*this, WaveRank::Ordinary);

    // A listed `Explosion` bursts and vanishes, and another listed kind vanishes without the
    // burst. Otherwise a slime bursts, while the rest play the death clip and stay for 1.5 times
    // its length: 3 seconds for a clip of 2.
    const bool special = CurrentDeath != DeathKind::Normal && MyDeath.contains(CurrentDeath);
    if (special ? CurrentDeath == DeathKind::Explosion : isSlime()) showDamage->Request_AnimsDeath(overhead(), Name);
    if (special || isSlime()) return Death_2s();
    animator->crossFade(UnitClip::kDeath);
    invokeLater("Death_2s", 1.5f * animator->length(UnitClip::kDeath));
}

void CloseWave::Death_2s() {
    animator->setEnabled(false);
    object().setActive(false);
}

void CloseWave::DestroyObject() {
    isDeath = true;
    AllHandler();
    if (animator) animator->setEnabled(false);
    destroy(object());
}

void CloseWave::ResetObject() {
    // `isDeath` and the target are left as they are; `beginLife` clears them at the next `init`.
    AllHandler();
    object().setActive(false);
}

}  // namespace hw
