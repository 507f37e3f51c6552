/*
 * Pins down the kingdom's rules as tables of input and expected result: the written form of a
 * formation, costs, caps, level gates, class codes, castle stats and durations. Most of them are
 * called as plain functions with no game running; the durations need a world, because their text
 * follows the language set in it. Costs come back as two lists read in step, names in one and
 * amounts in the other, so order matters as much as value.
 */
#include "defence/kingdom_rules.hpp"

#include <gtest/gtest.h>

#include "defence/defence_ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using enum Family;

// A letter for the family and the first number go into one list, the second number into the other
// at the same position: {3, 7, Tower} becomes "T/3" and 7. Both lists must stay in step for
// reading to restore the entries.
TEST(Formation, IsWrittenAsLettersAndNumbers) {
    const List<UnitBatchSave> entries{{3, 7, Tower}, {1, 12, Unit}, {26, 3, Boss}};
    const BatchSave saved = writeBatches(entries);
    EXPECT_EQ(saved.BatchValue, (List<std::string>{"T/3", "U/1", "M/26"}));
    EXPECT_EQ(saved.BaseValue, (List<int>{7, 12, 3}));
    EXPECT_EQ(readBatches(saved), entries);
}

TEST(Formation, ReadsAnyOtherLetterAsABossAndSkipsWhatIsMalformed) {
    // Skipped entries still use up their position, so "T/1" in fifth place takes the fifth number,
    // 4. "T/2" has no number beside it and is dropped, as are the entries without a slash or with
    // a word for a number.
    EXPECT_EQ(readBatches({{"X/4", "T", "U/two", "", "T/1", "T/2"}, {30, 1, 2, 3, 4}}),
              (List<UnitBatchSave>{{4, 30, Boss}, {1, 4, Tower}}));
}

TEST(KingdomCosts, AreGoldExceptAtEveryTenthLevel) {
    struct Case {
        RequestSouce cost;
        List<std::string> ids;
        List<int> amounts;
    };
    // The argument is the level being left. Tower level 1 costs 2 * 2 * 40 = 160 gold, while
    // leaving 9 reaches 10 and so costs gems. Parts are counted differently: 50 and 60 themselves
    // ask for gems, yet 0 asks for gold.
    for (const Case& c : std::initializer_list<Case>{{levelUpCost(Tower, 1), {"GOLD", "TOWER"}, {160, 1}},
                                                     {levelUpCost(Tower, 9), {"GEM", "TOWER"}, {2, 3}},
                                                     {levelUpCost(Unit, 19), {"GEM", "UNIT"}, {2, 7}},
                                                     {levelUpCost(Unit, 59), {"GEM", "UNIT"}, {4, 23}},
                                                     // the gems' tenth step begins at level 459
                                                     {levelUpCost(Tower, 459), {"GEM", "TOWER"}, {20, 183}},
                                                     {levelUpCost(Boss, 1), {"GOLD", "BOSS"}, {320, 1}},
                                                     {partCost(0), {"GOLD", "PART"}, {78, 1}},
                                                     {partCost(5), {"GOLD", "PART"}, {2812, 3}},
                                                     {partCost(50), {"GEM", "PART"}, {3, 21}},
                                                     {partCost(60), {"GEM", "PART"}, {6, 25}}}) {
        EXPECT_EQ(c.cost.Name, c.ids);
        EXPECT_EQ(c.cost.Num, c.amounts);
    }
}

TEST(KingdomCaps, EachBuildingLevelLetsItsKindsGrowFurther) {
    // Kinds start at 20 and gain 60 a building level, so level 2 gives 20 + 2 * 60 = 140. Parts
    // gain 50 from nothing, which locks them until the building stands.
    for (const auto& [building, kinds, parts] : {std::tuple{0, 20, 0}, {1, 80, 50}, {2, 140, 100}, {8, 500, 400}}) {
        EXPECT_EQ(levelCap(building), kinds) << "building level " << building;
        EXPECT_EQ(partLevelCap(building), parts) << "building level " << building;
    }
    // Ties the two top levels together: raising one without the other would leave levels out of
    // reach or a cap beyond the last level.
    EXPECT_EQ(levelCap(kTopBuildingLevel), kTopDefenceLevel);
}

TEST(KingdomCosts, EachTierAsksForALevelGemsAndTheKindsMaterial) {
    struct Case {
        Family family;
        int tier;
        List<std::string> ids;
        List<int> amounts;
    };
    // LEVEL stands first among the costs although it is a condition, so code that takes payment
    // must not treat it as a material.
    for (const Case& c : std::initializer_list<Case>{{Tower, 0, {"LEVEL", "GEM", "TOWER"}, {50, 100, 80}},
                                                     {Tower, 1, {"LEVEL", "GEM", "TOWER"}, {150, 250, 250}},
                                                     {Unit, 0, {"LEVEL", "GEM", "UNIT"}, {50, 80, 80}},
                                                     {Unit, 1, {"LEVEL", "GEM", "UNIT"}, {150, 200, 250}},
                                                     {Unit, 2, {"LEVEL", "GEM", "UNIT"}, {300, 350, 600}},
                                                     {Boss, 0, {"LEVEL", "GEM", "BOSS"}, {50, 200, 100}},
                                                     {Boss, 1, {"LEVEL", "GEM", "BOSS"}, {150, 400, 250}}}) {
        const RequestSouce cost = tierCost(c.family, c.tier);
        EXPECT_EQ(cost.Name, c.ids) << "tier " << c.tier;
        EXPECT_EQ(cost.Num, c.amounts) << "tier " << c.tier;
    }
}

TEST(KingdomGates, HeroLevelsUnlockTheKindsAndTheHallsSteps) {
    // The position is the kind. From position 13 a second series begins, 12 and then 20 more each
    // time. The last entry here, like that of the units, lies one past the kinds and asks for 0.
    const List<int> towers{0, 0, 5, 10, 15, 25, 35, 45, 55, 65, 75, 85, 95, 12, 32, 52, 72, 92, 0};
    for (int kind = 0; kind < towers.count(); ++kind) {
        EXPECT_EQ(DefenceUIManager::ReuqestTower(kind), towers[kind]) << "tower " << kind;
    }
    const List<int> units{0, 10, 30, 50, 70, 90, 0};
    for (int kind = 0; kind < units.count(); ++kind) {
        EXPECT_EQ(DefenceUIManager::ReuqestArmy(kind), units[kind]) << "unit " << kind;
    }
    // The last step repeats 200, so a hall at level 8 still gets an answer.
    const List<int> hall{10, 20, 35, 50, 70, 100, 140, 200, 200};
    for (int level = 0; level < hall.count(); ++level) {
        EXPECT_EQ(DefenceUIManager::ReturnRequestLevel(level), hall[level]) << "hall " << level;
    }
}

TEST(Classes, APickReplacesOneDigitAndOnlyAFirstPickIsFree) {
    struct Case {
        int code, tier, button, picked;
        ClassPick::Terms terms;
    };
    using enum ClassPick::Terms;
    // A code has one decimal digit for each tier, ones first. Button 10 on code 2 fills the empty
    // tens and gives 12 for free; button 20 on 211 replaces the tens and gives 221 for gems.
    // Picking the same class again is charged too, as 12 with button 2 shows.
    for (const Case& c : std::initializer_list<Case>{{0, 0, 1, 1, kTierTooLow},
                                                     {2, 1, 10, 2, kTierTooLow},
                                                     {0, 1, 2, 2, kFree},
                                                     {2, 2, 10, 12, kFree},
                                                     {0, 3, 200, 200, kFree},
                                                     {12, 2, 1, 11, kForGems},
                                                     {12, 2, 2, 12, kForGems},
                                                     {200, 3, 1, 201, kForGems},
                                                     {211, 3, 20, 221, kForGems},
                                                     {12, 2, 100, 3, kTierTooLow},
                                                     {211, 3, 100, 111, kForGems}}) {
        const ClassPick pick = pickClass(c.code, c.tier, c.button);
        // When the tier is too low, this field carries the tier needed instead of a class code:
        // button 100 at tier 2 gives 3.
        EXPECT_EQ(pick.code, c.picked) << c.code << " and " << c.button;
        EXPECT_EQ(pick.terms, c.terms) << c.code << " and " << c.button;
    }
}

TEST(Classes, CodesOutsideTheTableTakeTheFirstModel) {
    // The two tables differ in reach: 111 has a model for soldiers but not for towers. A code that
    // is not listed gives 0 instead of failing.
    EXPECT_EQ(DefenceUIManager::ReturnTowerClass(22), 6);
    EXPECT_EQ(DefenceUIManager::ReturnTowerClass(111), 0);
    EXPECT_EQ(DefenceUIManager::ReturnARmyClass(111), 7);
    EXPECT_EQ(DefenceUIManager::ReturnARmyClass(200), 0);
}

TEST(CastleStats, WeighEachKindsLevel) {
    // Empty lists count as level 0 throughout, so this is the base on which the levels build.
    const CastleInfo bare = DefenceUIManager::ReturnCastle({}, {}, {});
    EXPECT_FLOAT_EQ(bare.HP, 187.5f);
    EXPECT_FLOAT_EQ(bare.RecoverHp, 200.f / 180);

    List<int> trapOnly(kTowerKinds, 0);
    trapOnly[13] = 100;
    // Less the base of 187.5, level 100 adds 32,500 for kind 13 but 25,800 for kind 0 below. That
    // second list has one entry, so shorter lists are accepted.
    EXPECT_FLOAT_EQ(DefenceUIManager::ReturnCastle({}, trapOnly, {}).HP, 32687.5f);
    EXPECT_FLOAT_EQ(DefenceUIManager::ReturnCastle({}, {100}, {}).HP, 25987.5f);

    // Round brackets make a list of six or eighteen tens; braces would make a list of two numbers.
    const CastleInfo all = DefenceUIManager::ReturnCastle(List<int>(6, 10), List<int>(18, 10), List<int>(6, 10));
    EXPECT_FLOAT_EQ(all.Armor, 52 * 0.0002f + 0.05f);
    EXPECT_FLOAT_EQ(all.SamHP, 56.f / 6 + 1);
    EXPECT_FLOAT_EQ(all.SamMP, 58 * 0.00015f + 0.05f);
    EXPECT_NEAR(all.RecoverHp, 41.66f, 0.01f);
}

using Durations = WorldTest;

TEST_F(Durations, LeaveOutEmptyUnits) {
    world().system<Localization>().setLanguage(Language::English);
    // A unit is carried over only once it is exceeded, so 60 stays "60s" and 3600 stays "60m", but
    // a full day already reads "1d". From a day on, minutes and seconds are dropped: 2591409 s is
    // 29 days, 23 hours, 50 minutes and 9 seconds.
    for (const auto& [seconds, text] : {std::pair{0, "0s"},
                                        {-1, "-1s"},
                                        {60, "60s"},
                                        {61, "1m:1s"},
                                        {3600, "60m"},
                                        {3601, "1h:1s"},
                                        {3660, "1h:1m"},
                                        {3725, "1h:2m:5s"},
                                        {7200, "2h"},
                                        {86399, "23h:59m:59s"},
                                        {86400, "1d"},
                                        {2591409, "29d:23h"}}) {
        EXPECT_EQ(DefenceUIManager::ReturnTimes(seconds), text);
    }
    // The language is looked up at each call, so switching it changes the units and puts spaces in
    // place of colons.
    world().system<Localization>().setLanguage(Language::Korean);
    EXPECT_EQ(DefenceUIManager::ReturnTimes(2726), "45분 26초");
    EXPECT_EQ(DefenceUIManager::ReturnTimes(3725), "1시간 2분 5초");
}

}  // namespace
}  // namespace hw
