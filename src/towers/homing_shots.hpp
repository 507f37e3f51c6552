#pragma once

#include "towers/projectile.hpp"

// Projectiles that fly straight at one target, taking aim again in every frame.
namespace hw {

class Line;

/// A shot that bursts on its target and may strike it twice.
class BurstingShot : public Projectile {
public:
    Ref<Object> Explosion;

    void describe(Fields& fields) override;

protected:
    static constexpr float kSquaredHitDistance = 1;

    List<Ref<Object>> effects() const override { return {Explosion}; }
    Routine impact(bool mayStrikeTwice);
};

/// The plain bullet. `Parent` and `initPos` must be authored, because a turret's copy never calls `init`.
class Towershoot : public BurstingShot {
public:
    bool DoubleDamage = false;

    void describe(Fields& fields) override;
    /// The same shot for show only.
    void AllyShoot(Ref<Transform> target);
    void Stops();

private:
    Routine ShootBullet() override;
    Routine AllyBullet();
    Routine fly(float step);
};

/// A cannon shell. Its child, which may have one too, goes for another foe.
class MultiCannonShoot : public BurstingShot {
public:
    bool Double = false;
    Ref<MultiCannonShoot> Child;

    void describe(Fields& fields) override;

private:
    Routine ShootBullet() override;
    void launchCompanions() override { launchAtAnother(Child); }
    List<Ref<Projectile>> companions() const override { return {Child}; }
};

/// A bolt. With `Blooding` it leaves its target bleeding instead of striking it.
class CrossBow : public Projectile {
public:
    Ref<Object> Blooding;
    bool Electro = false;  ///< twice as fast
    Ref<Object> spark;     ///< shown at a plain hit

    void describe(Fields& fields) override;

private:
    Routine ShootBullet() override;
    List<Ref<Object>> effects() const override { return {Blooding, spark}; }
    void BloodAttack();
};

/// A burst that is at its target at once.
class GatlingShoot : public Projectile {
public:
    Ref<Line> tracer;  ///< flashes from the muzzle to the target

    void describe(Fields& fields) override;

private:
    Routine ShootBullet() override;
};

}  // namespace hw
