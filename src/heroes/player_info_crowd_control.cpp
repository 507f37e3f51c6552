// Stuns, fears, pulls, roots, slows, bleeding, blindness and pushes on the hero.

#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

// Applied to each axis on its own, so a refuge lies in a square around the hero and can be up to
// about 21 units away at a corner.
constexpr float kFearRange = 15;
// Compared with squared distances, so 4 means within 2 units of the refuge.
constexpr float kFearArrivalSquared = 4;
constexpr float kFearPause = 2;
constexpr float kSinkSpeed = 1.5f;
constexpr float kRopeSpeed = 15;
constexpr float kRopeArrivalSquared = 2;
constexpr float kLongestRope = 1.5f;
constexpr float kHeroWeight = 1.5f;

}  // namespace

// Resistance is a percentage: at 25, a stun of 4 seconds lasts 3. At 100 or more the result is
// zero or negative, and the timed loops below then end without a single pass.
float PlayerInfo::resisted(float value) const {
    return value * (1 - playerDetail.Resistence / 100);
}

// The hard controls, of which one at most is on.

void PlayerInfo::StunAttack(const DamageInfo& hit, float Times) {
    // The damage comes first, so a hero that this hit kills is already marked dead when
    // MezzSetting checks, and no stun begins.
    NormalHit(hit, false);
    MezzSetting(MEZZ::STUN, resisted(Times), hit.Who);
}

void PlayerInfo::Scream(Ref<Transform> Who, float Value) {
    MezzSetting(MEZZ::SCREAM, resisted(Value), Who);
}
void PlayerInfo::sinkHole(Ref<Transform> Who, float Value) {
    MezzSetting(MEZZ::SINKHOLE, resisted(Value), Who);
}
void PlayerInfo::DontMove(Ref<Transform> Who, float Value) {
    MezzSetting(MEZZ::DONTMOVE, resisted(Value), Who);
}

// Common entry for the timed controls. A hard control is refused while the hero is dead or cannot
// move, and its flag goes up before its routine starts. BLIND passes through only to cut the
// attack: it sets no flag here and its timing runs in BlindHandler.
void PlayerInfo::MezzSetting(MEZZ mEZZ, float Value, Ref<Transform> HOLE) {
    const bool isHard = mEZZ == MEZZ::STUN || mEZZ == MEZZ::SCREAM || mEZZ == MEZZ::SINKHOLE || mEZZ == MEZZ::DONTMOVE;
    if (isHard) {
        if (isDeath || !AbleMove()) return;
        MezzValue[mEZZ] = true;
    }
    cutAttack();
    if (mEZZ == MEZZ::STUN) MezzHandler = run(STUN(Value));
    if (mEZZ == MEZZ::SCREAM) MezzHandler = run(SCREAM(Value));
    if (mEZZ == MEZZ::SINKHOLE) MezzHandler = run(SINKHOLE(Value, HOLE));
    if (mEZZ == MEZZ::DONTMOVE) MezzHandler = run(DONTMOVE(Value));
}

void PlayerInfo::RopeAttack(Ref<Transform> Hole) {
    if (isDeath || !AbleMove()) return;
    // A rope borrows the SINKHOLE flag and MezzHandler, so it excludes the other hard controls. It
    // skips resistance, since its length depends on distance and not on a given time.
    MezzValue[MEZZ::SINKHOLE] = true;
    MezzHandler = run(Rope(Hole));
}

// Last step of every hard control routine. A routine that is stopped halfway never gets here, so
// whoever stops it has to clear the flag, as revive does by emptying MezzValue.
void PlayerInfo::endControl(MEZZ kind) {
    MezzValue[kind] = false;
    dropPath();
    resumeHeldAttack();
}

Routine PlayerInfo::STUN(float Value) {
    sendCue(HeroCue::kStun);
    AniMatorManager("Idle");
    standStill();
    AniMatorManager("Stun");
    co_await seconds(Value);
    sendCue(HeroCue::kIdle);
    AniMatorManager("Idle");
    endControl(MEZZ::STUN);
}

// Alternates between running to a random refuge and pausing there until the time is used up. The
// first pass only picks the refuge; the agent gets its destination from the next frame on.
Routine PlayerInfo::SCREAM(float Value) {
    // With the usual attack range as stopping distance, the agent could halt before it is near
    // enough to count as arrived. The range is put back at the end.
    agent->stoppingDistance = 0;
    std::optional<Vec3> refuge;
    for (float elapsed = 0; elapsed < Value; co_await nextFrame()) {
        elapsed += Time::deltaTime();
        if (!refuge) {
            refuge = position() + Vec3{dice().range(-kFearRange, kFearRange), 0, dice().range(-kFearRange, kFearRange)};
            AniMatorManager("ScreamRun");
            sendCue(HeroCue::kScreamRun);
        } else if (squaredDistance(position(), *refuge) < kFearArrivalSquared) {
            AniMatorManager("ScreamIdle");
            sendCue(HeroCue::kScreamIdle);
            co_await seconds(kFearPause);
            // Frame time does not cover the pause, so it is added by hand. A pause is not cut
            // short: with a fear of 3 seconds and an arrival at 2.5, the hero stays feared until
            // about 4.5.
            elapsed += kFearPause;
            refuge.reset();
        } else {
            agent->setDestination(*refuge);
        }
    }
    AniMatorManager("Idle");
    sendCue(HeroCue::kIdle);
    agent->stoppingDistance = AttackRange;
    endControl(MEZZ::SCREAM);
}

// The direction is normalized before it is levelled, so a height difference slows the pull: with
// the point 3 across and 4 up, only 0.6 of the speed is left.
void PlayerInfo::pullTowards(Vec3 point, float speed) {
    // Level, since a hole may hang in the air and nothing would bring the hero down again.
    transform().setPosition(position() + flattened(normalized(point - position())) * (Time::deltaTime() * speed));
}

Routine PlayerInfo::SINKHOLE(float Value, Ref<Transform> hole) {
    standStill();
    // The hole is tested every frame because it may vanish before the time is up; the control then
    // ends early.
    for (float elapsed = 0; elapsed < Value && hole; co_await nextFrame()) {
        elapsed += Time::deltaTime();
        pullTowards(hole->position(), kSinkSpeed);
    }
    endControl(MEZZ::SINKHOLE);
}

Routine PlayerInfo::Rope(Ref<Transform> hole) {
    standStill();
    float elapsed = 0;
    for (bool done = false; !done && hole; co_await nextFrame()) {
        elapsed += Time::deltaTime();
        const bool arrived = squaredDistance(position(), hole->position()) < kRopeArrivalSquared;
        if (!arrived) pullTowards(hole->position(), kRopeSpeed);
        // The time limit frees a hero that cannot get close enough, for instance because something
        // keeps moving it away.
        done = arrived || elapsed > kLongestRope;
    }
    endControl(MEZZ::SINKHOLE);
}

Routine PlayerInfo::DONTMOVE(float Value) {
    AniMatorManager("Idle");
    standStill();
    co_await seconds(Value);
    endControl(MEZZ::DONTMOVE);
}

// The controls that go with any other.

void PlayerInfo::SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) {
    NormalHit(hit, false);
    // A second slow is ignored while one runs. Otherwise SLOWICE would remember the slowed speed
    // as the normal one and restore that.
    if (isDeath || MezzValue[MEZZ::SLOW]) return;
    MezzValue[MEZZ::SLOW] = true;
    SlowHandler = run(SLOWICE(resisted(SlowValue), resisted(Times)));
}

Routine PlayerInfo::SLOWICE(float Value, float Times) {
    const float speed = agent->speed;
    agent->speed = speed * std::max(0.f, Value);
    // Lowered here and raised by ResetMoveSpeed, so the end of the slow can tell whether the speed
    // was set anew in the meantime.
    speedWasReset_ = false;
    co_await seconds(Times);
    // After a reset, the remembered speed may hold a buff that has ended.
    if (!speedWasReset_) agent->speed = speed;
    MezzValue[MEZZ::SLOW] = false;
}

void PlayerInfo::Blooding(const DamageInfo& hit, float Value) {
    MezzValue[MEZZ::BLOOD] = true;
    BloodingHandler = run(BLOODING(hit, resisted(Value)));
}

// Takes the hit by value, because the routine outlives the call that passed it. The first hit
// lands at once and the rest follow each second, so a value of 2.5 gives three hits, at 0, 1 and 2
// seconds.
Routine PlayerInfo::BLOODING(DamageInfo hit, float Value) {
    for (float hits = 0; hits < Value && !isDeath; ++hits) {
        NormalHit(hit, false);
        co_await seconds(1);
    }
    MezzValue[MEZZ::BLOOD] = false;
}

void PlayerInfo::Blind(Ref<Transform> Who, float Value) {
    MezzSetting(MEZZ::BLIND, resisted(Value), Who);
    BlindHandler = run(BLIND(resisted(Value)));
}

Routine PlayerInfo::BLIND(float Value) {
    GM->fPSDisplay->OnBlind();
    co_await seconds(Value);
    GM->fPSDisplay->OffBlind();
    stop(BlindHandler);
    resumeHeldAttack();
}

void PlayerInfo::NuckBackMethod(float Speed, Vec3 HitPoint) {
    if (isDeath || MezzValue[MEZZ::SLOW] || Speed <= kHeroWeight) return;
    MezzValue[MEZZ::DONTMOVE] = true;
    // The push moves the transform directly, so the agent must not turn the hero meanwhile.
    // stopLiving restores this too, in case death cuts the push.
    agent->updateRotation = false;
    NuckBack = run(NuckBacks(Speed - kHeroWeight, normalized(position() - HitPoint)));
}

Routine PlayerInfo::NuckBacks(float Speed, Vec3 Direction) {
    co_await glide(transform(), position() + flattened(Direction) * Speed, 0.05f, 0.02f);
    stop(NuckBack);
    agent->updateRotation = true;
    MezzValue[MEZZ::DONTMOVE] = false;
}

}  // namespace hw
