#pragma once

#include <limits>
#include <optional>

#include "core/tower_table.hpp"
#include "towers/abstract_tower.hpp"

namespace hw {

class Animator;
class PlayerInfo;
class PVPEnemy;

/// A shooting tower, or the gunner's turret. It keeps to the nearest foe, turns its head, and fires the
/// first free projectile of its pool whenever its cool-down has run.
class D_TowerShoot : public AbstractTower {
public:
    int Towernum = 0;      ///< its row of the tower table
    Ref<Transform> Tower;  ///< the head
    List<Ref<Object>> Bullet;
    Ref<Object> ShootParticle;
    bool NoRotation = false;
    float Critical_Class = 0;
    float CriticalAttack_Class = 0;
    float Damage_Class = 0;
    bool SpeedClass = false;

    std::optional<TowerSinfo> towerSinfo;  ///< none until the first set-up
    Ref<Transform> Target;
    float CoolTime = 0;  ///< seconds since it last tried to fire
    bool isDeath = false;
    int HP = 0;
    float OriHP = 0;
    Ref<PlayerInfo> Owner;   ///< of a turret
    Ref<PVPEnemy> PVPOwner;  ///< of the copy of a duel opponent's turret

    void describe(Fields& fields) override;
    void onDestroy() override;

    // Set-ups (d_tower_shoot_setups.cpp). Only the first one works out the stats.
    void UnitInit(int Level) override;
    /// Also heals it.
    void LevelUp(int Level) override;
    /// The player's and the opponent's towers in the defence arena.
    void AllyDefenceInit(int Level);
    void EnemyDefenceInit(int Level, int Point, int Relics);
    /// The turrets of the local hero and of a simulated opponent.
    void GunSkill(int Damage, float RetaionTime);
    void ArenaGunskill(int Damage, float RetaionTime);
    /// Harmless copies of a co-op peer's and of a duel opponent's turret.
    void AllyGunSkill(float RetaionTime);
    void HandAran(float RetationTime, Ref<PVPEnemy> pVPEnemy);
    void StopGunSkill();
    void AdjustValue();

    // The scans (d_tower_shoot_patrol.cpp): each takes the nearest enemy, or ally, as `Target`, however far off.
    void GetTarget();
    void GetDefenceTarget() { GetTarget(); }
    void ArenaGetTarget();
    void DefenceAreanTarget() { ArenaGetTarget(); }

    // For its projectiles.
    /// The foe nearest to the tower, or to `Pos`, other than `originTarget`; that one if there is no other.
    Ref<Transform> GetTarget(Ref<Transform> originTarget) const { return GetTarget(originTarget, position()); }
    Ref<Transform> GetTarget(Ref<Transform> originTarget, Vec3 Pos) const;
    /// The layers of its foes.
    int foeMask() const { return hostile_ ? kPlayerSide : kEnemySide; }
    /// Level from the head, to compare with `AttackRange`.
    float squaredReachTo(const Transform& target) const;
    void ShootParticleOff() { ShootParticle->setActive(false); }

    // Hits and life cycle (d_tower_shoot.cpp).
    /// The hit has the element and death kind of the tower's row, whatever is passed.
    DamageInfo getDamage(SpellProperty, DeathKind, float Value) override;
    void onParticleHit(Object& emitter) override;
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void Death();
    void pauseProjectiles() override;
    void ResetObject() override;
    void DestroyObject() override;
    float getHP() override { return OriHP > 0 ? static_cast<float>(HP) / OriHP : 0; }
    std::string getName() override { return "TOWER"; }

private:
    /// How the firing loops differ.
    struct Duty {
        void (D_TowerShoot::*scan)() = &D_TowerShoot::GetTarget;  ///< without one it is told its targets
        float lifetime = std::numeric_limits<float>::infinity();
        bool turns = true;
        bool hostile = false;
        bool announces = false;
        bool harmless = false;
    };

    TowerXP takeRow(int level);
    void takeFormationStats(int level);
    void takeArenaStats(const TowerXP& stats, int damage);
    void takeTurretRow();
    void takeTurretStats(int damage);
    static int playerDamage(const TowerXP& stats);
    void initProjectiles();
    void destroyProjectiles();

    Routine Patrol() { return keepWatch({}); }
    Routine NoRotationPatrol() { return keepWatch({.turns = false}); }
    Routine DefenceAllyPatrol() { return keepWatch({.scan = &D_TowerShoot::GetDefenceTarget}); }
    Routine DefenceAllyNoRotationPatrol() {
        return keepWatch({.scan = &D_TowerShoot::GetDefenceTarget, .turns = false});
    }
    Routine EnemyTowers() { return keepWatch({.scan = &D_TowerShoot::DefenceAreanTarget, .hostile = true}); }
    Routine NoRotationEnemyTowers() {
        return keepWatch({.scan = &D_TowerShoot::DefenceAreanTarget, .turns = false, .hostile = true});
    }
    Routine GunPatrol(float Retation) { return keepWatch({.lifetime = Retation, .announces = true}); }
    Routine ArenaGunPatrol(float Retation) {
        return keepWatch({.scan = &D_TowerShoot::ArenaGetTarget, .lifetime = Retation, .hostile = true});
    }
    Routine AllyGunPatrol(float Retation) { return keepWatch({.lifetime = Retation, .harmless = true}); }
    Routine HandArena(float Retation) { return keepWatch({.scan = nullptr, .lifetime = Retation, .harmless = true}); }
    Routine keepWatch(Duty duty);
    void announceTarget() const;
    void fire(bool harmless);

    bool hostile_ = false;  ///< it fights against the player
};

}  // namespace hw
