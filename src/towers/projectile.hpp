#pragma once

#include "platform/scene/component.hpp"
#include "towers/tower_bullet_info.hpp"
#include "units/all_uni_obj.hpp"

namespace hw {

/// What all tower projectiles share: resting under the tower, the launch, homing, striking, the projectiles
/// that they take along, and the return to the pool. A kind supplies its `ShootBullet`.
class Projectile : public Component, public TowerBulletInfo {
public:
    Ref<Transform> Parent;  ///< where it rests; when not authored, where it is at the first `init`
    Vec3 initPos{0};
    Ref<Object> body;  ///< what is seen in flight; hidden from the impact on

    Ref<D_TowerShoot> TowerShoot;
    Ref<Transform> Target;

    void describe(Fields& fields) override;

    void init(Ref<D_TowerShoot> Shooter) override;
    void Shoot(Ref<Transform> target) override;
    void Pause() override;
    void Destroy() override;

protected:
    /// A blast around a point.
    struct Area {
        float radius;
        int limit;  ///< of victims
    };

    /// One shot from launch to the end of its last effect.
    virtual Routine ShootBullet() = 0;
    /// Just after its own launch: sends off whatever goes with it.
    virtual void launchCompanions() {}
    /// Projectiles that are outside the pool and only ever launched by this one; empty ones are passed over.
    virtual List<Ref<Projectile>> companions() const { return {}; }
    /// What is switched off when a shot ends; empty ones are passed over.
    virtual List<Ref<Object>> effects() const { return {}; }

    /// Puts it at the muzzle and frees it from the tower.
    void launch(Ref<Transform> target);
    /// Runs the shot, and then returns to the pool.
    void beginShot(Routine shot);
    /// Sends `child`, if there is one, at another foe.
    void launchAtAnother(const Ref<Projectile>& child) const;

    Vec3 aimPoint() const;
    bool isOnTarget(float squaredDistance) const;
    void stepTowardTarget(float step);
    void placeBeforeTarget();

    /// Hides the body and shows `effect` where it is.
    void burst(const Ref<Object>& effect);
    static void showAt(const Ref<Object>& effect, Vec3 point);

    /// One of the tower's hits, raised by the fraction `Value`.
    DamageInfo roll(float Value = 0) const;
    /// Empty when the target is gone.
    Ref<AllUniOBJ> victim() const;
    /// Strikes the target, if it still exists.
    void strike(float Value = 0) const;
    List<Ref<AllUniOBJ>> victimsAround(Vec3 center, Area area) const;
    /// The draw of the classes that sometimes strike twice.
    static bool drawsSecondStrike();

    RoutineHandle ShootHandler;

private:
    Routine shootAndReturn(Routine shot);
    void returnToPool();

    Quat restRotation_ = kNoRotation;
};

}  // namespace hw
