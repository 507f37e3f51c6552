/*
 * Drives the shots that aim anew at one target: bullets, cannon shells, bolts and the instant
 * gatling burst. Launching, stepping and the return to the pool come from the base class; each
 * routine here decides when the shot has arrived and what it does then. Bullets and shells share a
 * burst that may strike twice, whereas a bolt either strikes or leaves a bleeding. A routine's end
 * frees the projectile, so the holds after a hit keep its effects visible.
 */
#include "towers/homing_shots.hpp"

#include "platform/scene/fields.hpp"
#include "platform/visuals/line.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

// Steps are units a frame.
constexpr float kBulletStep = 1.25f, kShowBulletStep = 1.5f;
constexpr float kShellStep = 0.8f;
constexpr float kBoltStep = 0.5f, kFastBoltStep = 1;
constexpr float kBoltSquaredHitDistance = 3;
constexpr float kBurstHold = 0.2f;
// The tracer's time is part of the hold: 0.07 seconds lit and 0.18 dark.
constexpr float kGatlingHold = 0.25f, kTracerSeconds = 0.07f;
constexpr float kBleedShare = 0.3f, kBleedTick = 0.3f;
constexpr int kBleedTicks = 5;

}  // namespace

HW_COMPONENT(Towershoot);
HW_COMPONENT(MultiCannonShoot);
HW_COMPONENT(CrossBow);
HW_COMPONENT(GatlingShoot);

void BurstingShot::describe(Fields& fields) {
    Projectile::describe(fields);
    HW_FIELDS(Explosion);
}

Routine BurstingShot::impact(bool mayStrikeTwice) {
    burst(Explosion);
    strike();
    // The draw is made only for shots that may strike twice. The second strike looks the target up
    // again after the pause and does nothing if it is gone.
    if (mayStrikeTwice && drawsSecondStrike()) {
        co_await seconds(0.05f);
        strike();
    }
    co_await seconds(kBurstHold);
}

// Towershoot

void Towershoot::describe(Fields& fields) {
    BurstingShot::describe(fields);
    HW_FIELDS(DoubleDamage);
}

// Launches no companions and runs a routine that never strikes.
void Towershoot::AllyShoot(Ref<Transform> target) {
    launch(target);
    beginShot(AllyBullet());
}

// Stopping the handle also cancels the return to the pool, so the object has to be switched off
// here. Effects still showing are switched off by the next launch.
void Towershoot::Stops() {
    stop(ShootHandler);
    object().setActive(false);
}

Routine Towershoot::ShootBullet() {
    co_await fly(kBulletStep);
    co_await impact(DoubleDamage);
}

Routine Towershoot::AllyBullet() {
    co_await fly(kShowBulletStep);
    burst(Explosion);
    co_await seconds(kBurstHold);
}

Routine Towershoot::fly(float step) {
    // While Target is empty the shot hangs where it is and looks again in the next frame. It goes
    // on when Target is filled, or ends through Pause, Stops or a new launch.
    for (; !Target || !isOnTarget(kSquaredHitDistance); co_await nextFrame()) {
        if (Target) stepTowardTarget(step);
    }
}

// MultiCannonShoot

void MultiCannonShoot::describe(Fields& fields) {
    BurstingShot::describe(fields);
    HW_FIELDS(Double, Child);
}

Routine MultiCannonShoot::ShootBullet() {
    co_await seconds(dice().range(0.f, 0.1f));  // so that a volley leaves raggedly
    for (; Target && !isOnTarget(kSquaredHitDistance); co_await nextFrame()) stepTowardTarget(kShellStep);
    // The flight ends on arrival or on the loss of the target, and only arrival may burst.
    if (Target) co_await impact(Double);
}

// CrossBow

void CrossBow::describe(Fields& fields) {
    Projectile::describe(fields);
    HW_FIELDS(Blooding, Electro, spark);
}

Routine CrossBow::ShootBullet() {
    for (; !Target || !isOnTarget(kBoltSquaredHitDistance); co_await nextFrame()) {
        if (Target) stepTowardTarget(Electro ? kFastBoltStep : kBoltStep);
    }
    if (Blooding) {
        showAt(Blooding, aimPoint());
        co_await seconds(0.25f);
        // The target may have left the field during the quarter second, so the bleeding checks for
        // itself.
        BloodAttack();
    } else {
        showAt(spark, aimPoint());
        if (isOnField(Target)) strike();
        co_await seconds(0.1f);
    }
}

void CrossBow::BloodAttack() {
    if (!isOnField(Target)) return;
    // With damage 100 the source is 30, and five ticks 0.3 seconds apart span about 1.5 seconds.
    const DotDamageInfo source{.Damage = static_cast<float>(TowerShoot->Damage) * kBleedShare,
                               .Who = TowerShoot->transform(),
                               .property = SpellProperty::DARK};
    victim()->DotDam(makeDot(source, kBleedTick, kBleedTicks));
}

// GatlingShoot

void GatlingShoot::describe(Fields& fields) {
    Projectile::describe(fields);
    HW_FIELDS(tracer);
}

Routine GatlingShoot::ShootBullet() {
    // The muzzle's position must be taken before the next line moves the projectile to the target.
    // The target must exist at launch, because aimPoint reads it unchecked.
    tracer->points = {position(), aimPoint()};
    placeBeforeTarget();
    strike();
    co_await seconds(kTracerSeconds);
    tracer->points.clear();
    co_await seconds(kGatlingHold - kTracerSeconds);
}

}  // namespace hw
