/*
 * Supplies the numbers behind a tower's attacks. A derived tower reads its table row, raises the
 * damage with `boostedDamage`, stores the result with `takeStats` and may then add the class
 * bonuses once. `rollHit` turns the stored numbers into a single hit.
 */
#include "towers/abstract_tower.hpp"

#include "core/gamemanger.hpp"
#include "core/tower_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

constexpr int kTowerHallPoint = 1;
constexpr float kDamagePerHallPoint = 0.02f;
constexpr float kHighestRoll = 1.05f;

}  // namespace

const TowerStat& AbstractTower::tableRow(int index) {
    return hub().enemyManager->towerDataBase->get(index);
}

int AbstractTower::hallPoints() {
    return hub().defenceUIManager->getPoint(kTowerHallPoint);
}

int AbstractTower::boostedDamage(int base, int points, float relicDamage) {
    const auto damage = static_cast<float>(base);
    // A base of 100 with 5 points and a relic bonus of 10 gives 120; the points do not raise the
    // relic's part.
    return toInt(relicDamage + (damage * (static_cast<float>(points) * kDamagePerHallPoint) + damage));
}

void AbstractTower::takeStats(const TowerXP& stats, int damage) {
    Damage = damage;
    Critical = stats.CriticalRate;
    CriticalDamage = stats.CriticalDamage;
    MagicDamage = stats.MagicDamage;
    Armor = stats.Armor;
    // Fresh stats carry no bonuses, so `addClassBonuses` may apply them again.
    AdjustComplet = false;
}

bool AbstractTower::addClassBonuses(float damageRatio, float critical, float criticalDamage) {
    // Without this flag, a second call would raise damage that is already raised.
    if (std::exchange(AdjustComplet, true)) return false;
    Damage = saturatedSum(Damage, toInt(static_cast<float>(Damage) * damageRatio));
    Critical += critical;
    CriticalDamage += criticalDamage;
    return true;
}

DamageInfo AbstractTower::rollHit(float lowest, SpellProperty element, DeathKind death, float Value) const {
    const bool critical = dice().value() < Critical;
    const auto base = static_cast<float>(Damage);
    // With a `Damage` of 100 and a `lowest` of 0.9, the roll lies between 90 and 105 before the
    // critical factor.
    const float roll = dice().range(base * lowest, base * kHighestRoll) * (critical ? CriticalDamage : 1);
    return {critical, roll + roll * Value, MagicDamage, transform(), death, element};
}

}  // namespace hw
