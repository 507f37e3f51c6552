#pragma once

#include "towers/projectile.hpp"

// Projectiles that do not fly, but stay on their target and strike it at intervals.
namespace hw {

class Line;

/// A ray from the sky. With `Genecy` it is holy ground that follows the target instead.
class Hollyshoot : public Projectile {
public:
    Ref<Object> Genecy;

    void describe(Fields& fields) override;

private:
    Routine ShootBullet() override;
    Routine ShootGenecy();
    List<Ref<Object>> effects() const override { return {Genecy}; }
};

/// A beam from the tower, which holds while its target is in range.
class TowerBeam : public Projectile {
protected:
    bool reachesTarget() const;
};

/// A straight beam. With `Burn` each tick is harder than the last.
class PlasmaShoot : public TowerBeam {
public:
    Ref<Transform> StartBeam;  ///< a marker at the tower's muzzle
    Ref<Transform> EndBeam;
    Ref<Line> line;
    bool Burn = false;
    Ref<PlasmaShoot> Child;

    float Percent = 0;  ///< the burn so far; it is kept from shot to shot until a target falls

    void describe(Fields& fields) override;

private:
    Routine ShootBullet() override;
    void launchCompanions() override { launchAtAnother(Child); }
    List<Ref<Projectile>> companions() const override { return {Child}; }
    List<Ref<Object>> effects() const override { return {EndBeam}; }
    void ShootBeamInDir(Vec3 end);
};

/// A jagged bolt. `Child` goes from the tower to another foe, and `Chain` leaps on from this one's target.
class LightingShoot : public TowerBeam {
public:
    Ref<Line> lRend;
    Ref<LightingShoot> Child;
    Ref<LightingShoot> Chain;
    Ref<Object> Thunder;  ///< strikes with a tick whenever it is not showing, so it must switch itself off

    void describe(Fields& fields) override;
    /// A shot whose bolt begins at `from`.
    void ChianShoot(Ref<Transform> target, Vec3 from);

private:
    Routine ShootBullet() override;
    void launchCompanions() override { launchAtAnother(Child); }
    List<Ref<Projectile>> companions() const override { return {Child, Chain}; }
    List<Ref<Object>> effects() const override { return {Thunder}; }
    void strikeWithThunder();
};

}  // namespace hw
