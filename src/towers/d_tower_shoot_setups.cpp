// The ways in which a shooting tower is put to work: in the formation, in the defence arena and as a turret.

#include "core/gamemanger.hpp"
#include "core/relic_table.hpp"
#include "core/stat_data.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "realtime/pvp_enemy.hpp"
#include "towers/d_tower_shoot.hpp"
#include "towers/homing_shots.hpp"

namespace hw {
namespace {

constexpr float kSpeedClassCoolDown = 0.3f;
constexpr float kArenaDamage = 0.25f;
constexpr float kArenaHp = 3.2f;
constexpr float kTurretCritical = 0.2f;
constexpr float kTurretCriticalDamage = 1.5f;

}  // namespace

TowerXP D_TowerShoot::takeRow(int level) {
    const TowerStat& row = tableRow(Towernum);
    // The tower gets a row of its own, which later changes to range and cool-down alter without
    // touching the table.
    towerSinfo = row.Deep();
    return statData::GetTowerXPStat(level, row.towerType);
}

int D_TowerShoot::playerDamage(const TowerXP& stats) {
    // The relics add a share of the base damage: 100 at a value of 0.2 gives 20 more to count in.
    const float relicDamage = static_cast<float>(stats.Damage) * hub().getRelicsvalue(RelicRow::kTower);
    return boostedDamage(stats.Damage, hallPoints(), relicDamage);
}

void D_TowerShoot::AdjustValue() {
    // Multiplies the cool-down in place, turning 2 s into 0.6 s. The set-ups here take a fresh row
    // beforehand, so the factor does not pile up over levels.
    if (addClassBonuses(Damage_Class, Critical_Class, CriticalAttack_Class) && SpeedClass)
        towerSinfo->AttackCoolTime *= kSpeedClassCoolDown;
}

void D_TowerShoot::initProjectiles() {
    for (const Ref<Object>& bullet : Bullet) bullet->get<TowerBulletInfo>()->init(this);
}

// The formation

void D_TowerShoot::takeFormationStats(int level) {
    const TowerXP stats = takeRow(level);
    takeStats(stats, playerDamage(stats));
    HP = stats.HP;
    OriHP = static_cast<float>(HP);
    AdjustValue();
}

void D_TowerShoot::UnitInit(int level) {
    // A repeated set-up keeps stats and HP as they are and ignores the level; LevelUp is the way
    // to change them.
    if (!towerSinfo) takeFormationStats(level);
    initProjectiles();
    restart(handle, NoRotation ? NoRotationPatrol() : Patrol());
}

void D_TowerShoot::LevelUp(int level) {
    // The running watch needs no restart, since it reads range and cool-down from the row at each
    // step.
    takeFormationStats(level);
    initProjectiles();
}

// The defence arena

void D_TowerShoot::takeArenaStats(const TowerXP& stats, int damage) {
    // The arena makes fights longer: a damage of 200 becomes 50, and 1000 HP become 3200.
    takeStats(stats, toInt(static_cast<float>(damage) * kArenaDamage));
    HP = toInt(static_cast<float>(stats.HP) * kArenaHp);
    OriHP = static_cast<float>(HP);
    AdjustValue();
}

void D_TowerShoot::AllyDefenceInit(int level) {
    // Kept because ResetObject passes it back in when the tower returns.
    Level = level;
    if (!towerSinfo) {
        const TowerXP stats = takeRow(level);
        takeArenaStats(stats, playerDamage(stats));
    }
    HP = toInt(OriHP);
    initProjectiles();
    restart(handle, NoRotation ? DefenceAllyNoRotationPatrol() : DefenceAllyPatrol());
    if (hub().CurrentContent == Content::PVP) hub().AllyAdd(transform());
}

void D_TowerShoot::EnemyDefenceInit(int level, int Point, int Relics) {
    if (!towerSinfo) {
        const TowerXP stats = takeRow(level);
        const float perRelic = hub().uIManager->costumeManager->relicsDatabase->Get(RelicRow::kTower).AblityValue;
        // Uses the opponent's own relic count, so 10 relics at 50 damage and 0.01 a relic add 5.
        // The product is saturated because both numbers could be large.
        const float relicDamage = static_cast<float>(saturatedProduct(Relics, stats.Damage)) * perRelic;
        takeArenaStats(stats, boostedDamage(stats.Damage, Point, relicDamage));
    }
    initProjectiles();
    object().setLayer(kEnemyLayer);
    restart(handle, NoRotation ? NoRotationEnemyTowers() : EnemyTowers());
    hub().EnemyAdd({transform(), object().name});
}

// Turrets

void D_TowerShoot::takeTurretRow() {
    towerSinfo = tableRow(Towernum).Deep();
    // The range is squared, so half of it leaves about 71 percent of the reach: 100 becomes 50, or
    // 10 units become about 7.
    towerSinfo->AttackRange /= 2;
}

void D_TowerShoot::takeTurretStats(int damage) {
    initProjectiles();
    // A turret keeps the damage of its first call; later calls just prepare its projectiles.
    if (towerSinfo) return;
    takeTurretRow();
    takeStats({.CriticalRate = kTurretCritical, .CriticalDamage = kTurretCriticalDamage}, damage);
    AdjustValue();
}

void D_TowerShoot::GunSkill(int damage, float RetaionTime) {
    takeTurretStats(damage);
    Owner = hub().playerInfo;
    // Comes before the watch starts, as announcing a target looks up the turret's number with its
    // owner.
    Owner->addSommone(object());
    restart(handle, GunPatrol(RetaionTime));
}

void D_TowerShoot::ArenaGunskill(int damage, float RetaionTime) {
    takeTurretStats(damage);
    restart(handle, ArenaGunPatrol(RetaionTime));
}

void D_TowerShoot::AllyGunSkill(float RetaionTime) {
    // Its shots are harmless, so the row is enough: the watch needs range and cool-down, but no
    // damage.
    if (!towerSinfo) takeTurretRow();
    restart(handle, AllyGunPatrol(RetaionTime));
}

void D_TowerShoot::HandAran(float RetationTime, Ref<PVPEnemy> pVPEnemy) {
    PVPOwner = pVPEnemy;
    PVPOwner->addSommone(object());
    // Taken afresh on each call, so the halving of the range is not repeated on the same row.
    takeTurretRow();
    restart(handle, HandArena(RetationTime));
}

void D_TowerShoot::StopGunSkill() {
    for (const Ref<Object>& bullet : Bullet) {
        if (bullet) bullet->get<Towershoot>()->Stops();
    }
    // Also called by keepWatch when a turret's time is up. The object is switched off, not
    // destroyed, and a later set-up can start a new watch.
    stop(handle);
    object().setActive(false);
}

}  // namespace hw
