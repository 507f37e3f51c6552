// A shooting tower's loop: finding a target, aiming and firing.

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/time.hpp"
#include "realtime/realtime_arena.hpp"
#include "towers/d_tower_shoot.hpp"
#include "towers/homing_shots.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr float kStep = 0.05f;
constexpr float kTurnRate = 30;

}  // namespace

// One round either looks for a target or aims and fires at the one it has, so a new target is
// first aimed at a step later. CoolTime runs on without a target, and a tower that has waited long
// enough fires as soon as it aims. Cool-downs round up to whole steps: 0.12 s means a shot every
// 0.15 s.
Routine D_TowerShoot::keepWatch(Duty duty) {
    hostile_ = duty.hostile;
    // A tower that is set up while the game stands still must be able to turn later.
    const float turn = kTurnRate * (Time::deltaTime() > 0 ? Time::deltaTime() : Time::unscaledDeltaTime());
    for (float elapsed = 0; elapsed < duty.lifetime; elapsed += kStep, co_await seconds(kStep)) {
        CoolTime += kStep;
        if (!Target) {
            // Without a scan the tower idles here until Target is set from outside.
            if (duty.scan) (this->*duty.scan)();
            if (Target && duty.announces) announceTarget();
            continue;
        }
        const Vec3 dir = flattened(Target->position() - Tower->position());
        if (duty.turns) Tower->setRotation(lerp(Tower->rotation(), lookRotation(dir), turn));
        // The range is a squared one. The scan ignores range, so a foe too far off is taken and
        // dropped again in turn until it comes near.
        if (squaredLength(dir) >= static_cast<float>(towerSinfo->AttackRange) || !Target->activeSelf()) {
            Target = {};
        } else if (CoolTime >= towerSinfo->AttackCoolTime) {
            fire(duty.harmless);
            // Reset even if fire found no free projectile, so a busy pool costs the tower a whole
            // cool-down.
            CoolTime = 0;
        }
    }
    // Reached just by turrets, as the other watches have an endless lifetime.
    StopGunSkill();
}

void D_TowerShoot::fire(bool harmless) {
    // An inactive projectile is a free one. If there is none, the shot is left out along with its
    // flash and sound.
    const auto free = std::ranges::find_if(Bullet, [](const Ref<Object>& bullet) { return !bullet->activeSelf(); });
    if (free == Bullet.end()) return;
    ShootParticle->setActive(true);
    get<Animator>()->setTrigger("Bounce");
    harmless ? (*free)->get<Towershoot>()->AllyShoot(Target) : (*free)->get<TowerBulletInfo>()->Shoot(Target);
    hub().getGeneral(AUDIO);
}

void D_TowerShoot::announceTarget() const {
    // Sent just over a live connection. The turret is named by its number in the owner's list, so
    // it must have been added there first.
    if (Owner && Owner->Realtime && Owner->Realtime->Connect)
        Owner->Realtime->SommonTarget(Owner->SommonNumber(object()), Target);
}

void D_TowerShoot::GetTarget() {
    Target = nearestEnemy({.from = position()});
}

void D_TowerShoot::ArenaGetTarget() {
    Target = nearestAlly({.from = position()});
}

Ref<Transform> D_TowerShoot::GetTarget(Ref<Transform> originTarget, Vec3 Pos) const {
    const NearestSearch search{.from = Pos, .except = originTarget.get()};
    // The side decides who counts as a foe, so keepWatch has to set hostile_ before projectiles
    // ask for targets.
    const Ref<Transform> other = hostile_ ? nearestAlly(search) : nearestEnemy(search);
    return other ? other : originTarget;
}

float D_TowerShoot::squaredReachTo(const Transform& target) const {
    return squaredLength(flattened(target.position() - Tower->position()));
}

}  // namespace hw
