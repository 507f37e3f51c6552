/*
 * Pins down the numeric rules of a hero: the experience a level needs, the combat power drawn from
 * the stats, and the count of worn set pieces. It also holds the server's own experience rule to
 * exactly the same results as the game's.
 */
#include "heroes/hero_rules.hpp"

#include "server/character.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using HeroRules = WorldTest;

TEST_F(HeroRules, ExperienceGrowsWithTheLevel) {
    for (const auto& [level, needed] : {std::pair{1, 1902.026f}, {2, 2316.416f}, {10, 7760.f}, {20, 29660.f}})
        EXPECT_FLOAT_EQ(experienceForLevel(level), needed);
}

// The server holds saved experience below what completes the level with its own copy of the rule.
TEST_F(HeroRules, TheServerReckonsALevelsExperienceAsTheGameDoes) {
    // Starts below zero, takes every level up to 2000 and then each 97th. The comparison is exact,
    // and the assertion stops at the first level that differs instead of reporting thousands.
    for (int level = -2; level < 200000; level += level < 2000 ? 1 : 97)
        ASSERT_EQ(server::experienceOfLevel(level), experienceForLevel(level)) << level;
    for (const int level : {5368709, 5368710, 1 << 30, 2147483647})
        EXPECT_EQ(server::experienceOfLevel(level), experienceForLevel(level)) << level;
}

TEST_F(HeroRules, CombatPowerAddsAttackAndDefence) {
    OtherPlayerinfo stats;
    stats.Damage = 100;
    stats.HPVALUE = 1000;
    stats.DamageSpeed = stats.AReaATK = stats.Vampire = 0.5f;
    stats.CriticalRate = stats.VampireRate = 0.1f;
    stats.AreaRate = stats.Armor = 0.2f;
    stats.CriticalDamage = 1.5f;
    stats.Proficiency = 0.6f;
    stats.Avoidance = 0.05f;
    stats.Resistence = 10;
    EXPECT_EQ(combatPower(stats, 0), 6854);
    EXPECT_EQ(combatPower(stats, 100), 7075);
    stats.Damage = 2'000'000'000;
    // The result stays at the largest 32-bit integer instead of wrapping round to a negative one.
    EXPECT_EQ(combatPower(stats, 100), 2'147'483'647);
}

TEST_F(HeroRules, WornSetsAreCountedInTheOrderMetAndAPieceOfNoSetIsNotCounted) {
    using enum ITEMSEST;
    List<UIItemInfo> worn;
    // The second ButcherSet piece comes after StormWind and still joins the entry opened first,
    // which gives two entries and not three.
    for (const ITEMSEST set : {NONE, ButcherSet, NONE, StormWind, ButcherSet})
        worn.push_back(UIItemInfo{.iTEMSEST = set});
    const List<EquipSetEffect> sets = countSetPieces(worn);
    ASSERT_EQ(sets.count(), 2);
    EXPECT_EQ(std::pair(sets[0].iTEMSEST, sets[0].Number), std::pair(ButcherSet, 2));
    EXPECT_EQ(std::pair(sets[1].iTEMSEST, sets[1].Number), std::pair(StormWind, 1));
    EXPECT_EQ(piecesWorn(sets, NONE), 0);
}

}  // namespace
}  // namespace hw
