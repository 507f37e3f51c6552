#pragma once

#include "towers/projectile.hpp"

namespace hw {

/// The flight of the fire, ice and acid shells, which differ in their impact.
class ElementalShell : public Projectile {
public:
    Ref<Object> Explosion;

    void describe(Fields& fields) override;

protected:
    /// From the burst to the end of its hold. The target exists at its start.
    virtual Routine impact() = 0;
    /// Shows an effect on the ground below the burst.
    void showOnGround(const Ref<Object>& effect) const;

private:
    Routine ShootBullet() override;
};

/// A small blast; or else a pool of magma, or a wall that burns on.
class FireShoot : public ElementalShell {
public:
    Ref<FireShoot> Child;
    Ref<Object> MagMa;
    Ref<Object> Wall;

    void describe(Fields& fields) override;

private:
    Routine impact() override;
    void launchCompanions() override { launchAtAnother(Child); }
    List<Ref<Projectile>> companions() const override { return {Child}; }
    List<Ref<Object>> effects() const override { return {MagMa, Wall, Explosion}; }
    Routine MagmaAttack();
    Routine WallAttaCk();
    void scorch(Area area, float Value) const;
};

/// Slows its target; or else freezes all around it, or leaves a blizzard.
class IceShoot : public ElementalShell {
public:
    Ref<IceShoot> Child;
    Ref<Object> Blizzard;
    bool Freazing = false;

    void describe(Fields& fields) override;

private:
    Routine impact() override;
    void launchCompanions() override { launchAtAnother(Child); }
    List<Ref<Projectile>> companions() const override { return {Child}; }
    List<Ref<Object>> effects() const override { return {Blizzard, Explosion}; }
    Routine FreazingAttack();
    Routine BlizzardAttack();
    void chill(Area area, float speedFactor, float duration) const;
};

/// Poisons its target; or else all around it, or first clings to it as a stinging cloud.
class AcidShoot : public ElementalShell {
public:
    bool Poison = false;  ///< the ticks can be critical
    Ref<Object> PoisonSheild;
    Ref<Object> CriticalPoison;

    void describe(Fields& fields) override;

private:
    Routine impact() override;
    List<Ref<Object>> effects() const override { return {PoisonSheild, CriticalPoison, Explosion}; }
    void Attacks();
    Routine CriticalPoisonAttack();
    Routine PoisonShield();
    /// Each victim gets an entry of its own, so that a crowd does not use up one count of ticks together.
    void poison(AllUniOBJ& struck, float share);
};

}  // namespace hw
