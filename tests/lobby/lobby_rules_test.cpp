/*
 * Holds the lobby's rules to exact figures: ratings, item values, comparisons, level gates, prices
 * and yields. Nearly all of them are plain functions called without a game, and only the
 * dismantling test needs the world fixture. Other lobby tests build on the same numbers, such as
 * the 2 gems and 5 shards of a first reinforcement, so a changed rule shows up there too.
 */
#include "lobby/lobby_rules.hpp"

#include <gtest/gtest.h>

#include "lobby/ui_manager.hpp"
#include "platform/base/json.hpp"
#include "server/rankings.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using enum UIItemQuality;

// The server starts an unrated hero where the lobby does, to bound its first rating post.
TEST(FirstRating, TheServerAndTheLobbyAgreeAtEveryLevel) {
    // The range starts below the first level and runs far past the last step at 450, so both sides
    // must also agree on levels that no hero should have.
    for (int level = -1; level <= 1000; ++level) ASSERT_EQ(server::firstRating(level), UIManager::Level_Rating(level));
    EXPECT_EQ(server::firstRating(450), 5000);
}

using Dismantling = WorldTest;

UIItemInfo itemOf(UIItemQuality quality, float main, float secondary) {
    UIItemInfo item;
    item.Quality = quality;
    item.Main.ItemPerformance = main;
    // The last value is the secondary ability's performance, which is what compare goes by.
    item.SECOND = {{SecondaryAbility::MOVESPEED, 1, secondary}};
    return item;
}

TEST(LobbyRules, WeaponValuesAreCutFromSinglePrecisionProducts) {
    EXPECT_EQ(ReturnMain(Legendary, ItemType::WEAPONE, 3), 4800);
    EXPECT_EQ(ReturnMain(Poor, ItemType::WEAPONE, 2), 209);
    // A product a hair under 3360 in single precision loses its fraction and becomes 3359.
    // Rounding it would give 3360 and change the item's value.
    EXPECT_EQ(ReturnMain(Epic, ItemType::WEAPONE, 2), 3359);
    EXPECT_EQ(ReturnMain(Epic, ItemType::WEAPONE, 4), 3680);
    // Without a quality, another overload answers with its own figures.
    EXPECT_EQ(ReturnMain(ItemType::WEAPONE, 1), 937);
}

TEST(LobbyRules, OnlyAWeaponsMainValueFollowsTheJob) {
    EXPECT_EQ(ReturnMain(Rare, ItemType::SHOULDER, 2), 7800);
    // Job 9 does not exist, yet the ring has its value. The same job gives a weapon 0, as the next
    // test shows.
    EXPECT_EQ(ReturnMain(Legendary, ItemType::RING, 9), 720);
    EXPECT_EQ(ReturnMain(ItemType::HELM, 4), 125);
}

TEST(LobbyRules, UnknownJobsQualitiesAndSlotsHaveNoMainValue) {
    EXPECT_EQ(ReturnMain(Rare, ItemType::WEAPONE, 9), 0);
    EXPECT_EQ(ReturnMain(CRIME, ItemType::HELM, 1), 0);
    EXPECT_EQ(ReturnMain(Rare, static_cast<ItemType>(10), 1), 0);
}

TEST(LobbyRules, ShownMainValueAddsATenthForEachReinforcement) {
    UIItemInfo item = itemOf(Rare, 0.85f, 1);
    item.Main.Value = 120;
    item.Reinforce = 3;
    // The tenth is taken from the full value, not from the value after performance: 120 x 0.85 =
    // 102, and three times 12 makes 138.
    EXPECT_EQ(shownMainValue(item), 138);
}

TEST(LobbyRules, QualityOutranksPerformanceAndATieIsNotBetter) {
    // Each case is measured against this worn item. The Poor one loses even with a perfect
    // performance of 1, and in the last two only the ability that differs from 0.7 counts as
    // better.
    const UIItemInfo worn = itemOf(Common, 0.7f, 0.7f);
    const struct {
        UIItemInfo item;
        bool main, secondaries;
    } cases[] = {{itemOf(Rare, 0.5f, 0.5f), true, true},
                 {itemOf(Poor, 1, 1), false, false},
                 {itemOf(Common, 0.7f, 0.8f), false, true},
                 {itemOf(Common, 0.8f, 0.7f), true, false}};
    for (const auto& [item, main, secondaries] : cases) {
        EXPECT_EQ(compare(item, worn).betterMain, main);
        EXPECT_EQ(compare(item, worn).betterSecondaries, secondaries);
    }
}

TEST(LobbyRules, EachQualityAsksForItsLevelButPoorCrimeAndPvpGearAskNone) {
    const struct {
        UIItemQuality quality;
        bool pvp;
        int level;
        std::string_view term;
    } cases[] = {{Poor, false, 0, ""},
                 {Common, false, 20, "LOWLEVEL10"},
                 {Uncommon, false, 50, "LOWLEVEL30"},
                 {Rare, false, 90, "LOWLEVEL50"},
                 {Epic, false, 140, "LOWLEVEL70"},
                 {Legendary, false, 200, "LOWLEVEL90"},
                 {CRIME, false, 0, ""},
                 {Legendary, true, 0, ""}};
    // The number in a term's key is not the level that is asked for: LOWLEVEL10 goes with level
    // 20. The last case shows that arena gear is exempt whatever its quality.
    for (const auto& [quality, pvp, level, termKey] : cases) {
        UIItemInfo item = itemOf(quality, 1, 1);
        item.PVP = pvp;
        EXPECT_EQ(std::pair(levelGate(item).level, levelGate(item).term), std::pair(level, termKey))
            << enumName(quality) << pvp;
    }
}

TEST(LobbyRules, AFullReinforcementCosts110GemsAnd140Shards) {
    int gems = 0, shards = 0;
    // The cost is asked for by the level that the item has before the step, so 0 is the first
    // reinforcement and the cap itself is never priced.
    for (int step = 0; step < kMostReinforcement; ++step) {
        const RequestSouce cost = reinforceCost(step);
        EXPECT_EQ(cost.Name, (List<std::string>{"GEM", "ItemSplit"}));
        gems += cost.Num[0];
        shards += cost.Num[1];
    }
    EXPECT_EQ(std::pair(gems, shards), std::pair(110, 140));
    EXPECT_EQ(reinforceCost(0).Num, (List<int>{2, 5}));
}

TEST(LobbyRules, ABookThatIsNotNeededIsWorthJusticeByItsQuality) {
    const std::pair<UIItemQuality, int> cases[] = {{Poor, 10}, {Common, 20},    {Uncommon, 30}, {Rare, 45},
                                                   {Epic, 65}, {Legendary, 95}, {CRIME, 0}};
    for (const auto& [quality, justice] : cases) EXPECT_EQ(justiceForBook(quality), justice) << enumName(quality);
}

TEST_F(Dismantling, YieldsOneOfThreeCountsFromTheQualityUp) {
    for (const UIItemQuality quality : {Poor, Common, Uncommon, Rare, Epic, Legendary}) {
        // Both start outside any possible yield, so the first draw replaces them.
        int least = 100, most = -1;
        // With three equally likely counts, 200 draws miss one of them with a chance too small to
        // matter, so both ends of the range can be expected exactly.
        for (int i = 0; i < 200; ++i) {
            const int shards = UIManager::Separate(quality);
            least = std::min(least, shards);
            most = std::max(most, shards);
        }
        EXPECT_EQ(std::pair(least, most), std::pair(toInt(quality), toInt(quality) + 2)) << enumName(quality);
    }
    EXPECT_EQ(UIManager::Separate(CRIME), 0);
}

TEST(LobbyRules, SpellsCostGemsOnlyAtEveryTenthLevel) {
    // The first number is gems and the second gold. The step at level 50 asks for 6 gems, while
    // those at 1 and 99 ask for none. The first argument matters too: spell 0 costs less than
    // spell 1 at the same level.
    EXPECT_EQ(spellCost(1, 1).Num, (List<int>{0, 325}));
    EXPECT_EQ(spellCost(0, 1).Num, (List<int>{0, 205}));
    EXPECT_EQ(spellCost(1, 50).Num, (List<int>{6, 3'979'615}));
    EXPECT_EQ(spellCost(1, 99).Num, (List<int>{0, 30'000'084}));
    EXPECT_EQ(spellCost(0, 99).Num, (List<int>{0, 15'000'085}));
}

TEST(LobbyRules, MaterialBoxBandsEndWhereTheNextBegins) {
    // A better box starts one quality higher: a draw under 6000 gives Poor, Common or Uncommon.
    // The Legendary box alone has a fourth band, from 9500 up. Each edge belongs to the higher
    // band, so 5999 and 6000 differ.
    EXPECT_EQ(materialQuality(Rare, 5999), Poor);
    EXPECT_EQ(materialQuality(Rare, 9000), Uncommon);
    EXPECT_EQ(materialQuality(Epic, 6000), Uncommon);
    EXPECT_EQ(materialQuality(Legendary, 9499), Epic);
    EXPECT_EQ(materialQuality(Legendary, 9500), Legendary);
    const std::tuple<UIItemQuality, int, UIItemQuality> edges[] = {
        {Rare, 6000, Common},    {Rare, 8999, Common},    {Epic, 5999, Common},
        {Epic, 8999, Uncommon},  {Epic, 9000, Rare},      {Legendary, 5999, Uncommon},
        {Legendary, 6000, Rare}, {Legendary, 8499, Rare}, {Legendary, 8500, Epic}};
    for (const auto& [box, draw, quality] : edges) EXPECT_EQ(materialQuality(box, draw), quality) << draw;
}

TEST(LobbyRules, RatingsRiseInStepsAndNeverFallBelowZero) {
    // The pairs sit on both sides of the steps: 99 still has 1000 and 100 has 1500, 449 has 4500
    // and 450 has 5000. Above that the rating stays level.
    for (const auto& [level, rating] :
         {std::pair{1, 1000}, {99, 1000}, {100, 1500}, {449, 4500}, {450, 5000}, {900, 5000}})
        EXPECT_EQ(UIManager::Level_Rating(level), rating) << level;
    // A loss larger than what is left ends at 0.
    EXPECT_EQ(UIManager::LoseCal(15), 0);
}

TEST(LobbyRules, TheTestCharactersRequestNamesItsId) {
    // The whole object is compared, so an additional member would fail the test as well.
    EXPECT_EQ(UIManager::InitCharacterInfo(), Json::object({{"PlayerID", 21}}));
}

}  // namespace
}  // namespace hw
