#pragma once

#include "platform/scene/component.hpp"
#include "units/all_uni_obj.hpp"

namespace hw {

struct TowerStat;
struct TowerXP;

/// The base of towers and traps: what stands on a formation slot and cannot be moved, healed or poisoned.
class AbstractTower : public Component, public AllUniOBJ {
public:
    std::string AUDIO;  ///< the sound of an attack

    int Level = 0;
    int Damage = 0;
    float Critical = 0;        ///< a chance, 0 to 1
    float CriticalDamage = 0;  ///< a critical hit's whole factor, so below 1 at low levels
    float MagicDamage = 0;     ///< elemental ratio
    float Armor = 0;

    /// Sets it up at that level and puts it to work.
    virtual void UnitInit(int Level) = 0;
    virtual void LevelUp(int Level) = 0;
    /// Calls back everything that it has in the air.
    virtual void pauseProjectiles() {}

    void NuckBackMethod(float, Vec3) override {}
    void getHeal(const HealInfo&) override {}
    void StunAttack(const DamageInfo&, float) override {}
    void SlowAttaCk(const DamageInfo&, float, float) override {}
    void DotDam(SharedDot) override {}

protected:
    static const TowerStat& tableRow(int index);
    /// The player's hall points for towers.
    static int hallPoints();
    /// A level's damage with the hall points and the relics' extra damage.
    static int boostedDamage(int base, int points, float relicDamage = 0);

    /// Takes over a level's numbers, which are then without the class bonuses.
    void takeStats(const TowerXP& stats, int damage);
    /// False when the current stats have them already.
    bool addClassBonuses(float damageRatio, float critical, float criticalDamage);
    /// From `lowest` to 1.05 times `Damage`, raised by the fraction `Value`.
    DamageInfo rollHit(float lowest, SpellProperty element, DeathKind death, float Value) const;

    RoutineHandle handle;

private:
    bool AdjustComplet = false;
};

}  // namespace hw
