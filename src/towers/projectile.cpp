/*
 * Carries a tower projectile through its cycle: rest under the tower, launch, flight and hit, and
 * back to rest. Shoot places the object at the muzzle, sends off its companions and starts the
 * routine of its kind, wrapped so that the end of the shot deactivates the object, which marks it
 * as free. The helpers for flight and impact work on the shared Target and ask the tower for
 * damage, foes and further targets. Setting up, pausing and destroying pass on to the companions.
 */
#include "towers/projectile.hpp"

#include "platform/scene/fields.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr float kAimHeight = 1.5f;
constexpr int kSecondStrikeChance = 35;

}  // namespace

void Projectile::describe(Fields& fields) {
    HW_FIELDS(Parent, initPos, body);
}

void Projectile::init(Ref<D_TowerShoot> Shooter) {
    TowerShoot = Shooter;
    // This runs at level-ups too, when the projectile may be in flight and without a parent.
    // Recording the resting place once keeps a position in mid flight from becoming the muzzle.
    if (!Parent) {
        Parent = object().parent();
        initPos = object().localPosition();
        restRotation_ = object().localRotation();
    }
    for (const Ref<Projectile>& companion : companions()) {
        if (companion) companion->init(Shooter);
    }
}

void Projectile::Shoot(Ref<Transform> target) {
    // Must come first: it sets Target, which the companions' launch uses to pick another foe.
    launch(target);
    launchCompanions();
    beginShot(ShootBullet());
}

void Projectile::Pause() {
    // Stopped first, so that no routine of this shot goes on after the object is back in the pool.
    stopAllRoutines();
    for (const Ref<Projectile>& companion : companions()) {
        if (companion) companion->Pause();
    }
    returnToPool();
}

void Projectile::Destroy() {
    stopAllRoutines();
    for (const Ref<Projectile>& companion : companions()) {
        if (companion) companion->Destroy();
    }
    for (const Ref<Object>& effect : effects()) destroy(effect);
    destroy(object());
}

void Projectile::launch(Ref<Transform> target) {
    // A companion may be sent off again before its last shot is over.
    stop(ShootHandler);
    // The stopped routine can no longer clean up, so effects left from the last shot are switched
    // off here.
    returnToPool();
    Target = target;
    // The stored position and rotation are relative to the parent, so the object goes back under
    // it to be placed and is then detached, to fly independently of the tower.
    object().setParent(Parent);
    object().setLocalPosition(initPos);
    object().setLocalRotation(restRotation_);
    object().setParent(nullptr);
    // The last burst hid it.
    if (body) body->setActive(true);
    object().setActive(true);
}

void Projectile::beginShot(Routine shot) {
    // The handle covers the shot and its return together; stopping it skips both.
    ShootHandler = run(shootAndReturn(std::move(shot)));
}

Routine Projectile::shootAndReturn(Routine shot) {
    co_await shot;
    returnToPool();
}

void Projectile::returnToPool() {
    for (const Ref<Object>& effect : effects()) {
        if (effect) effect->setActive(false);
    }
    object().setActive(false);
}

void Projectile::launchAtAnother(const Ref<Projectile>& child) const {
    // The child's own Shoot launches its companions in turn, so a chain of children goes off until
    // one has no child.
    if (child) child->Shoot(TowerShoot->GetTarget(Target));
}

// Flight

Vec3 Projectile::aimPoint() const {
    return raised(Target->position(), kAimHeight);
}

bool Projectile::isOnTarget(float squared) const {
    // Both sides are squared: a limit of 1 means 1 unit, a limit of 3 about 1.73.
    return squaredDistance(position(), aimPoint()) <= squared;
}

void Projectile::stepTowardTarget(float step) {
    transform().lookAt(aimPoint());
    transform().setPosition(moveTowards(position(), aimPoint(), step));
}

void Projectile::placeBeforeTarget() {
    transform().setPosition(Target->position() + Target->forward() * 0.5f);
}

// Impact

void Projectile::burst(const Ref<Object>& effect) {
    if (body) body->setActive(false);
    showAt(effect, position());
}

void Projectile::showAt(const Ref<Object>& effect, Vec3 point) {
    if (!effect) return;
    effect->setPosition(point);
    effect->setRotation(kNoRotation);
    // Activated last, so that the effect appears already in its place.
    effect->setActive(true);
}

DamageInfo Projectile::roll(float Value) const {
    return TowerShoot->getDamage(SpellProperty::NONE, DeathKind::Normal, Value);
}

Ref<AllUniOBJ> Projectile::victim() const {
    return Target ? Target->get<AllUniOBJ>() : nullptr;
}

void Projectile::strike(float Value) const {
    if (const Ref<AllUniOBJ> struck = victim()) struck->NormalHit(roll(Value), false);
}

List<Ref<AllUniOBJ>> Projectile::victimsAround(Vec3 center, Area area) const {
    // Victims are gathered before any is struck, so that what a hit does to a foe cannot disturb
    // the search. With nobody near, the list is empty.
    List<Ref<AllUniOBJ>> victims;
    forEachInSphere(center, area.radius, TowerShoot->foeMask(), area.limit,
                    [&](AllUniOBJ& found) { victims.emplace_back(found); });
    return victims;
}

bool Projectile::drawsSecondStrike() {
    return dice().percent(kSecondStrikeChance);
}

}  // namespace hw
