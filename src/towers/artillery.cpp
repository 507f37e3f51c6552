/*
 * Flies two kinds of tower projectile, a lobbed shell and a steered missile, from launch to the
 * damage they deal. Both ShootBullet routines move the projectile, show its burst, strike, and
 * wait a moment before the shot ends. The missile can also start a falling strike, a separate
 * routine around the object Nuclear. While Nuclear is active no second strike starts, so whatever
 * ends one has to switch it off.
 */
#include "towers/artillery.hpp"

#include "platform/models/model.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/combat.hpp"
#include "units/lob.hpp"

namespace hw {
namespace {

constexpr float kBurstRadius = 3, kWideBurstRadius = 4.5f;
constexpr int kMostBurstVictims = 4;

constexpr float kMissileSquaredHitDistance = 4.5f;
constexpr float kFallHeight = 5;
constexpr float kFallRate = 2.5f;
constexpr float kSquaredBlastDistance = 0.5f;
constexpr float kBlastHalfWidth = 4;
constexpr int kMostBlastVictims = 3;

}  // namespace

HW_COMPONENT(ParaBolla);
HW_COMPONENT(HommingMissile);

void ParaBolla::describe(Fields& fields) {
    Projectile::describe(fields);
    HW_FIELDS(Range, Double);
}

Routine ParaBolla::ShootBullet() {
    co_await lob(object(), Target->position());
    burst(object().child(0));
    Attacks();
    co_await seconds(0.5f);
}

void ParaBolla::Attacks() {
    // The second strike is drawn for each victim by itself, so one burst can hit some foes twice
    // and others once.
    for (const auto& struck : victimsAround(position(), {Range ? kWideBurstRadius : kBurstRadius, kMostBurstVictims})) {
        if (Double && drawsSecondStrike()) struck->NormalHit(roll(-0.5f), false);
        struck->NormalHit(roll(-0.25f), false);
    }
}

// HommingMissile

void HommingMissile::describe(Fields& fields) {
    Projectile::describe(fields);
    HW_FIELDS(Explosion, homingSensitivity, Movespeed, Differentiation, Nuclear);
}

void HommingMissile::init(Ref<D_TowerShoot> Shooter) {
    Projectile::init(Shooter);
    // Once detached, the falling object no longer moves with the missile, so Pause and Destroy
    // have to deal with it themselves.
    if (Nuclear) Nuclear->setParent(nullptr);
}

void HommingMissile::Pause() {
    if (Nuclear) Nuclear->setActive(false);
    Projectile::Pause();
}

void HommingMissile::Destroy() {
    destroy(Nuclear);
    Projectile::Destroy();
}

void HommingMissile::launchCompanions() {
    if (Nuclear && !Nuclear->activeSelf()) run(Nucle(Target->position()));
    Ref<Transform> previous = Target;
    for (const Ref<HommingMissile>& split : Differentiation) {
        // Just the previous target is left out: with foes A and B and Target A, three splits go to
        // B, A and B. A lone foe gets them all.
        previous = TowerShoot->GetTarget(previous);
        split->Shoot(previous);
    }
}

Routine HommingMissile::ShootBullet() {
    for (; !Target || !isOnTarget(kMissileSquaredHitDistance); co_await nextFrame()) {
        if (Target) steer();
    }
    burst(Explosion);
    strike();
    co_await seconds(0.2f);
}

void HommingMissile::steer() {
    const Quat wanted = lookRotation(Target->position() - position());
    // The turn goes by frames and the travel by time: at 0.32 a turn of 90 degrees shrinks to
    // about 61 in one frame, and a speed of 25 covers 0.5 in a frame of 0.02 s.
    transform().setRotation(slerp(transform().rotation(), wanted, homingSensitivity));
    transform().translate(kForward * (Movespeed * Time::deltaTime()));
}

Routine HommingMissile::Nucle(Vec3 TargetVector) {
    showBlast(false);
    showAt(Nuclear, raised(TargetVector, kFallHeight));
    for (bool hasLanded = false; !hasLanded; co_await seconds(0.02f)) {
        // The fall covers a share of the remaining way at a time and so slows down near the
        // ground; being within about 0.7 units counts as landed.
        hasLanded = squaredDistance(Nuclear->position(), TargetVector) <= kSquaredBlastDistance;
        Nuclear->setPosition(lerp(Nuclear->position(), TargetVector, kFallRate * Time::deltaTime()));
    }
    blast();
    co_await seconds(1);
    Nuclear->setActive(false);
}

void HommingMissile::showBlast(bool shown) const {
    Nuclear->child(0)->setActive(shown);
    // Just the model is hidden, since switching off the whole object would hide child 0 with it.
    if (const Ref<Model> warhead = Nuclear->get<Model>()) warhead->setEnabled(!shown);
}

void HommingMissile::blast() {
    showBlast(true);
    Colliders found =
        Physics::overlapBox(Nuclear->position(), Vec3(kBlastHalfWidth), transform().rotation(), TowerShoot->foeMask());
    // The victims are taken from the front, so the reversal favours those found last: of five
    // foes, the fifth, fourth and third.
    std::ranges::reverse(found);
    forFirst(found, kMostBlastVictims, [this](AllUniOBJ& struck) { struck.NormalHit(roll(), false); });
}

}  // namespace hw
