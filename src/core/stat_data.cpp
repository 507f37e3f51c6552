/*
 * Turns a level and a class into combat numbers for enemies, allies, elites, bosses and towers.
 * The two const methods find out which battlefield is running and pass it to static methods, whose
 * results depend on their arguments alone. Damage and HP are a level curve times the rate in the
 * class's row, and they become whole numbers only in the last step. Nothing is stored here, so
 * calls may come in any order, but the hub must have its enemyManager while Wave content runs.
 */
#include "core/stat_data.hpp"

#include "core/gamemanger.hpp"
#include "defence/enemy_manager.hpp"

// The order of operations is part of the balance: results are truncated single-precision products.
namespace hw {
namespace {

// Positions in a row of getRateUnit, so the order here must match the columns there. The enum is
// unscoped so that its names index an array without a cast.
enum UnitRate { kDamage, kHp, kArmor, kMagicDamage, kMagicArmor };

constexpr int kHighestTowerLevel = 500;
constexpr int kFirstLateWave = 100;

// Wave 99 still counts as early and wave 100 is the first late one. The content is tested first,
// so enemyManager is touched only during Wave content.
Battlefield currentBattlefield() {
    if (hub().CurrentContent != Content::Wave) return Battlefield::Elsewhere;
    return hub().enemyManager->CurrentWave < kFirstLateWave ? Battlefield::EarlyWaves : Battlefield::LateWaves;
}

template <std::size_t N, std::size_t RowCount, class Class>
std::array<float, N> rateRow(const std::array<float, N> (&rows)[RowCount], Class kind) {
    // The enum's number picks the row, so the tables must keep the order of their enums. A
    // negative number turns into a huge unsigned one, so the single comparison below rejects both
    // ends.
    const auto index = static_cast<std::size_t>(kind);
    return index < RowCount ? rows[index] : std::array<float, N>{};
}

void scale(std::array<float, 5>& rates, float factor) {
    for (float& rate : rates) rate *= factor;
}

/// Exact in whole numbers, which a double holds for every level.
double linear(int level, int slope, int base) {
    // The cast comes before the product, so a high level cannot overflow int.
    return static_cast<double>(level) * slope + base;
}

// At level 100 this gives 25 + 0.14 + 2 = 27.14; the square term matters only at very high levels.
float enemyDamageCurve(float level) {
    return 0.25f * level + 0.000014f * level * level + 2;
}

float defenderDamageCurve(float level) {
    return 2 * level + 0.035f * level * level;
}

// At level 1 this is (123.71 + 0.7864 + 143) * 0.375, about 100.31, before the class rate.
float defenderHpCurve(float level) {
    return (123.71f * level + 0.7864f * level * level + 143) * 3 * 0.125f;
}

}  // namespace

HW_COMPONENT(statData);

std::array<float, 5> statData::getRateUnit(UIJobType job) {
    static constexpr std::array<float, 5> kRates[] = {
        {0.9f, 2.0f, 0.5f, 0.5f, 0.5f},   // Archer
        {1.0f, 1.5f, 0.4f, 1.0f, 1.0f},   // Mage
        {1.1f, 2.5f, 0.55f, 0.7f, 0.5f},  // Spear
        {1.2f, 3.0f, 0.7f, 0.6f, 0.6f},   // Sword
        {1.5f, 2.5f, 0.4f, 0.7f, 0.4f},   // Cavalry
        {1.2f, 3.5f, 1.2f, 0.5f, 0.1f},   // Sige
        {0.6f, 1.2f, 0.4f, 0.8f, 1.2f},   // Priest
    };
    return rateRow(kRates, job);
}

std::array<float, 4> statData::getRateTower(TowerType type) {
    static constexpr std::array<float, 4> kRates[] = {
        {1.25f, 1.0f, 1.2f, 3.51f},  {1.1f, 0.85f, 1.0f, 3.15f}, {0.95f, 0.75f, 0.85f, 2.79f},
        {0.82f, 0.63f, 0.7f, 2.46f}, {0.65f, 0.52f, 0.6f, 2.1f}, {0.45f, 0.45f, 0.55f, 1.95f},
        {0.32f, 0.35f, 0.5f, 1.78f},
    };
    return rateRow(kRates, type);
}

// Allies get the same numbers in all content, so the hub is read for enemies only.
XPStat statData::GetXPStat(int level, UIJobType job, bool enemy) const {
    return enemy ? enemyStats(level, job, currentBattlefield()) : allyStats(level, job);
}

XPStat statData::GetMiddleXPStat(int level, UIJobType job, bool boss) const {
    return eliteStats(level, job, boss, currentBattlefield());
}

// Late waves and other content share one formula: a higher HP curve, with all five rates cut by a
// quarter. An Archer at level 10 has (150 + 15) * 2 = 330 HP in the early waves, and 1560.12 *
// 1.5, cut to 2340, otherwise.
XPStat statData::enemyStats(int level, UIJobType job, Battlefield field) {
    const auto l = static_cast<float>(level);
    auto rates = getRateUnit(job);
    if (field != Battlefield::EarlyWaves) scale(rates, 0.75f);
    const float hp = field == Battlefield::EarlyWaves ? static_cast<float>(linear(level, 15, 15))
                                                      : (2 * l + 0.0006f * l * l + 760) * 2;
    // The critical values and EXP use no class rate, so they depend on the level alone.
    return {.Damage = toInt(enemyDamageCurve(l) * rates[kDamage]),
            .HP = toInt(hp * rates[kHp]),
            .Armor = l * 0.00003f * rates[kArmor],
            .MagicDamage = l * 0.0000125f * rates[kMagicDamage],
            .MagicArmor = l * 0.00003f * rates[kMagicArmor],
            .CriticalRate = l * 0.000025f,
            .CriticalDamage = l * 0.000075f + 1.5f,
            .EXP = toInt(linear(level, 4, 200))};
}

// EXP is not set and keeps the default of XPStat. A Sword at level 1 gets 8.035 * 2.25 * 1.2 =
// 21.69, cut to 21 damage, and 100.31 * 3 = 300.93, cut to 300 HP.
XPStat statData::allyStats(int level, UIJobType job) {
    const auto l = static_cast<float>(level);
    const auto rates = getRateUnit(job);
    return {.Damage = toInt((defenderDamageCurve(l) + 6) * 2.25f * rates[kDamage]),
            .HP = toInt(defenderHpCurve(l) * rates[kHp]),
            .Armor = l * 0.001f * rates[kArmor],
            .MagicDamage = l * 0.0008f * rates[kMagicDamage],
            .MagicArmor = l * 0.0005f * rates[kMagicArmor],
            .CriticalRate = l * 0.0007f,
            .CriticalDamage = l * 0.0025f + 1.5f};
}

XPStat statData::eliteStats(int level, UIJobType job, bool boss, Battlefield field) {
    const auto l = static_cast<float>(level);
    auto rates = getRateUnit(job);
    if (boss) {
        scale(rates, 2.5f);
        // This comes on top of the 2.5 above, so a boss has 11.875 times the class's HP rate
        // outside waves and 4.25 times in them.
        rates[kHp] *= field == Battlefield::Elsewhere ? 4.75f : 1.7f;
        // Replaces the scaled armour rates, which makes them equal for bosses of every class. It
        // has to follow scale, which would otherwise raise them to 3.75.
        rates[kArmor] = rates[kMagicArmor] = 1.5f;
    }
    // This value stands only outside waves; the next two lines replace it in them. A Mage elite at
    // level 10 has 585 HP elsewhere, 1080 in early waves and 9360 in late ones.
    float hp = (1.5f * l + 0.0006f * l * l + 50) * 6 * rates[kHp];
    if (field == Battlefield::EarlyWaves) hp = static_cast<float>(linear(level, 20, 40)) * rates[kHp] * 3;
    if (field == Battlefield::LateWaves) hp = (2 * l + 0.0006f * l * l + 1020) * 6 * rates[kHp];
    return {.Damage = toInt(enemyDamageCurve(l) * 3 * rates[kDamage]),
            .HP = toInt(hp),
            .Armor = l * 0.00003f * rates[kArmor],
            .MagicDamage = l * 0.0000125f * rates[kMagicDamage],
            .MagicArmor = l * 0.0000125f * rates[kMagicArmor],
            .CriticalRate = l * 0.000015f,
            .CriticalDamage = l * 0.000075f + 1.5f,
            .EXP = toInt(boss ? linear(level, 180, 9000) : linear(level, 12, 600))};
}

// Starts from the ordinary ally and replaces damage, HP and critical damage; the other values stay
// as allyStats set them.
XPStat statData::GetBossAllyXPStat(int level, UIJobType job) {
    const auto l = static_cast<float>(level);
    const auto rates = getRateUnit(job);
    XPStat stats = allyStats(level, job);
    stats.Damage = toInt((defenderDamageCurve(l) + 8) * 7.5f * rates[kDamage]);
    stats.HP = toInt((123.71f * l + 1.2864f * l * l + 126) * rates[kHp]);
    stats.CriticalDamage = l * 0.000095f + 1.5f;
    return stats;
}

TowerXP statData::GetTowerXPStat(int level, TowerType type) {
    const auto l = static_cast<float>(std::min(level, kHighestTowerLevel));
    // The names bind by position, so they must follow the column order of getRateTower.
    const auto [damage, criticalRate, criticalDamage, hp] = getRateTower(type);
    // The damage rate also drives magic damage. For the first row at level 1, damage is 14.035 *
    // 3.75 = 52.63, cut to 52, and HP is 100.31 * 3.51, cut to 352.
    return {.CriticalRate = l * 0.0007f * criticalRate,
            .CriticalDamage = l * 0.01f * criticalDamage,
            .MagicDamage = l * 0.00025f * damage + 1.5f,
            .Armor = l * 0.001f,
            .Damage = toInt((2 * l + defenderDamageCurve(l) + 10) * (damage * 3)),
            .HP = toInt(defenderHpCurve(l) * hp)};
}

}  // namespace hw
