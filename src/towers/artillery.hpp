#pragma once

#include "towers/projectile.hpp"

namespace hw {

/// A mortar shell. It flies a fixed arc to where its target stood, and bursts there; child 0 is the burst.
class ParaBolla : public Projectile {
public:
    bool Range = false;  ///< a wider burst
    bool Double = false;

    void describe(Fields& fields) override;

private:
    Routine ShootBullet() override;
    List<Ref<Object>> effects() const override { return {object().child(0)}; }
    void Attacks();
};

/// A missile that steers toward its target. It may take split missiles along, and call down a strike from above.
class HommingMissile : public Projectile {
public:
    Ref<Object> Explosion;
    float homingSensitivity = 0.32f;  ///< the share of the turn made in a frame
    float Movespeed = 25;
    List<Ref<HommingMissile>> Differentiation;
    Ref<Object> Nuclear;  ///< what falls; child 0 is its blast. It is active while a strike is under way.

    void describe(Fields& fields) override;
    void init(Ref<D_TowerShoot> Shooter) override;
    void Pause() override;
    void Destroy() override;

private:
    Routine ShootBullet() override;
    void launchCompanions() override;
    List<Ref<Projectile>> companions() const override { return {Differentiation.begin(), Differentiation.end()}; }
    List<Ref<Object>> effects() const override { return {Explosion}; }
    void steer();
    Routine Nucle(Vec3 TargetVector);
    void showBlast(bool shown) const;
    void blast();
};

}  // namespace hw
