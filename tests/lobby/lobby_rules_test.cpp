#include "lobby/lobby_rules.hpp"

#include <gtest/gtest.h>

#include "lobby/ui_manager.hpp"
#include "platform/base/json.hpp"

namespace hw {
namespace {

using enum UIItemQuality;

UIItemInfo itemOf(UIItemQuality quality, float main, float secondary) {
    UIItemInfo item;
    item.Quality = quality;
    item.Main.ItemPerformance = main;
    item.SECOND = {{SecondaryAbility::MOVESPEED, 1, secondary}};
    return item;
}

TEST(LobbyRules, WeaponValuesAreCutFromSinglePrecisionProducts) {
    EXPECT_EQ(ReturnMain(Legendary, ItemType::WEAPONE, 3), 4800);
    EXPECT_EQ(ReturnMain(Poor, ItemType::WEAPONE, 2), 209);
    EXPECT_EQ(ReturnMain(Epic, ItemType::WEAPONE, 2), 3359);
    EXPECT_EQ(ReturnMain(Epic, ItemType::WEAPONE, 4), 3680);
    EXPECT_EQ(ReturnMain(ItemType::WEAPONE, 1), 937);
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
    EXPECT_EQ(shownMainValue(item), 138);
}

TEST(LobbyRules, QualityOutranksPerformanceAndATieIsNotBetter) {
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

TEST(LobbyRules, SpellsCostGemsOnlyAtEveryTenthLevel) {
    EXPECT_EQ(spellCost(1, 1).Num, (List<int>{0, 325}));
    EXPECT_EQ(spellCost(0, 1).Num, (List<int>{0, 205}));
    EXPECT_EQ(spellCost(1, 50).Num, (List<int>{6, 3'979'615}));
    EXPECT_EQ(spellCost(1, 99).Num, (List<int>{0, 30'000'084}));
    EXPECT_EQ(spellCost(0, 99).Num, (List<int>{0, 15'000'085}));
}

TEST(LobbyRules, MaterialBoxBandsEndWhereTheNextBegins) {
    EXPECT_EQ(materialQuality(Rare, 5999), Poor);
    EXPECT_EQ(materialQuality(Rare, 9000), Uncommon);
    EXPECT_EQ(materialQuality(Epic, 6000), Uncommon);
    EXPECT_EQ(materialQuality(Legendary, 9499), Epic);
    EXPECT_EQ(materialQuality(Legendary, 9500), Legendary);
}

TEST(LobbyRules, RatingsRiseInStepsAndNeverFallBelowZero) {
    for (const auto& [level, rating] :
         {std::pair{1, 1000}, {99, 1000}, {100, 1500}, {449, 4500}, {450, 5000}, {900, 5000}})
        EXPECT_EQ(UIManager::Level_Rating(level), rating) << level;
    EXPECT_EQ(UIManager::LoseCal(15), 0);
}

TEST(LobbyRules, TheTestCharactersRequestNamesItsId) {
    EXPECT_EQ(UIManager::InitCharacterInfo(), Json::object({{"PlayerID", 21}}));
}

}  // namespace
}  // namespace hw
