/*
 * Checks the rules that decide what a drop holds: weighted picks, quality limits, gold and
 * experience, and the abilities rolled for an item. Fixed rules are compared with exact numbers at
 * the edges of their ranges. Random ones are repeated many times and judged by a share, by the
 * kinds that turned up, or by something that must hold in every roll. WorldTest provides the scene
 * for the cases that need one, such as those that create a chest.
 */
#include <set>

#include "core/content_manager.hpp"
#include "core/drop_rules.hpp"
#include "core/show_damage.hpp"
#include "core/treasure_chest.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using enum SecondaryAbility;
using enum UIItemQuality;
using LootRolls = WorldTest;

TEST_F(LootRolls, APickListSharesOutItsWeights) {
    const PickList list{{{"a", 1}, {"never", -5}, {"b", 3}}};
    // The negative weight counts as nothing, so "a" covers up to and including 1 and "b" what
    // follows. At 4, the sum of the positive weights, the answer is "a" again.
    EXPECT_EQ(list.at(0.5f) + list.at(1) + list.at(1.5f) + list.at(4), "aaba");
    EXPECT_EQ(PickList{}.pick(), "");

    // Picks come a clock tick apart, and must still be unrelated.
    const Ref<TreasureChest> chest = Object::create("Chest")->add<TreasureChest>();
    chest->WaveTable = list;
    int heavy = 0;
    for (int i = 0; i < 1000; ++i) heavy += chest->WaveItem() == "b";
    // "b" has 3 of 4 shares, so 750 of 1000 are expected. The standard deviation is about 14,
    // which puts the allowed 50 more than three deviations away.
    EXPECT_NEAR(heavy, 750, 50);
}

TEST_F(LootRolls, BetterQualitiesTakeMoreStepsOfGrowth) {
    const Ref<TreasureChest> chest = Object::create("Chest")->add<TreasureChest>();
    chest->HuntTable.entries.resize(4);
    chest->InfinityRate.qualities.assign(4, {.IncreasRate = 1, .Rate = 10});
    const auto weightsAt = [&](UIItemQuality level) {
        chest->QualityVave(level);
        List<float> weights;
        for (const PickList::Entry& entry : chest->HuntTable.entries) weights.push_back(entry.weight);
        return weights;
    };
    // Each step adds the growth of 1, that is, doubles the base of 10. An entry takes as many
    // steps as its quality's number, but no more than the level's, which is 2 for Uncommon: 10,
    // 20, 40, and 40 again for the fourth.
    EXPECT_EQ(weightsAt(Uncommon), (List<float>{10, 20, 40, 40}));
    // Run on the same chest after the richer level, so the weights must be computed from the base
    // rate and not from their last values.
    EXPECT_EQ(weightsAt(Poor), (List<float>{10, 10, 10, 10}));
}

TEST_F(LootRolls, LevelAndDifficultyBoundTheQuality) {
    // Levels on either side of an edge: 19 and 20, 189 and 190.
    const std::pair<int, UIItemQuality> caps[] = {
        {19, Poor}, {20, Common}, {79, Uncommon}, {189, Epic}, {190, Legendary}};
    for (const auto& [level, best] : caps) EXPECT_EQ(bestQualityAt(level), best) << level;
    // By difficulty: the item's floor, and the spell's floor and cap.
    const std::array<std::tuple<UIItemQuality, UIItemQuality, UIItemQuality>, 7> bounds{{{Poor, Poor, Common},
                                                                                         {Common, Poor, Uncommon},
                                                                                         {Common, Common, Rare},
                                                                                         {Uncommon, Uncommon, Epic},
                                                                                         {Uncommon, Rare, Legendary},
                                                                                         {Rare, Rare, Legendary},
                                                                                         {Poor, Poor, Poor}}};
    for (int level = 0; level < 7; ++level) {
        const auto difficulty = static_cast<UIItemQuality>(level);
        const auto [itemFloor, spellFloor, spellCap] = bounds[level];
        // Passing Poor brings out the floor, and passing Legendary further down brings out the
        // cap. The last row is CRIME, where all three are Poor.
        EXPECT_EQ(itemQualityOn(difficulty, Poor), itemFloor) << level;
        EXPECT_EQ(spellQualityOn(difficulty, Poor), spellFloor) << level;
        EXPECT_EQ(spellQualityOn(difficulty, Legendary), spellCap) << level;
    }
    EXPECT_EQ(itemQualityOn(Legendary, Common), Rare);
    // An item's quality is only ever raised to the floor: Epic stays Epic at the lowest
    // difficulty, where a Legendary spell is cut to Common.
    EXPECT_EQ(itemQualityOn(Poor, Epic), Epic);
    EXPECT_EQ(spellQualityOn(Poor, Legendary), Common);
    EXPECT_EQ(spellQualityOn(Epic, Poor), Rare);
    EXPECT_EQ(spellQualityOn(CRIME, Epic), Poor);
    EXPECT_EQ(qualityFromPick("CRIME"), Poor);
    EXPECT_TRUE(slotsOfHunt(23).contains(ItemType::WEAPONE));
    EXPECT_EQ(slotsOfHunt(50), List<ItemType>{ItemType::ARM});
}

TEST(DropRules, GoldGrowsByLevelAndKindAndALostRunKeepsSevenTenthsOfItsExperience) {
    // At level 10 kind 0 gives 28, or 25 in a hunt. Kind 1 gives 84, three times 28, in a hunt or
    // out of it, and kind 2 gives 420, fifteen times 28. Kind 3 at level 7 gives just 7.
    const struct {
        int level, kind;
        bool inHunt;
        int gold;
    } cases[] = {{10, 0, false, 28}, {10, 0, true, 25}, {101, 0, false, 164}, {101, 0, true, 134},
                 {10, 1, false, 84}, {10, 1, true, 84}, {10, 2, true, 420},   {7, 3, false, 7}};
    for (const auto& [level, kind, inHunt, gold] : cases)
        EXPECT_EQ(baseGold(level, kind, inHunt), gold) << level << " " << kind << " " << inHunt;
    // Seven tenths of 99 is 69.3, rounded down to 69.
    EXPECT_EQ(std::tuple(earnedExperience(99, true), earnedExperience(99, false), earnedExperience(10, true)),
              std::tuple(69, 99, 7));
}

TEST(DropRules, AnItemIsGradedByTheMeanStepOfItsSecondaryAbilities) {
    // Only the performance differs between the cases; the ability's kind and value are the same
    // throughout.
    const auto graded = [](std::initializer_list<float> performances) {
        List<SCONDARYAB> abilities;
        for (const float performance : performances) abilities.push_back({MOVESPEED, 1, performance});
        return ContentManager::itemQuality(abilities);
    };
    EXPECT_EQ(graded({}), "Very Bad");
    EXPECT_EQ(graded({0.5f}), "Very Bad");
    EXPECT_EQ(graded({0.51f}), "Bad");
    EXPECT_EQ(graded({0.95f, 0.65f}), "SO SO");
    EXPECT_EQ(graded({0.99f}), "Good");
    // The highest name needs a full 1, since 0.99 is only Good.
    EXPECT_EQ(graded({1}), "Verry Good");
}

TEST_F(LootRolls, AnItemHasAsManyAbilitiesAsItsQuality) {
    // The number of abilities equals the quality's number: none for Poor, 2 for Uncommon, 5 for
    // Legendary.
    EXPECT_TRUE(ShowDamage::ReturnItem(Poor, ItemType::HELM).empty());
    const List<SCONDARYAB> belt = ShowDamage::ReturnItem(Uncommon, ItemType::BELT);
    ASSERT_EQ(belt.count(), 2);
    EXPECT_EQ(std::tuple(belt[0].second, belt[1].second, belt[1].Value), std::tuple(PROFICIENCY, AREARATE, 2.f));
    const List<SCONDARYAB> bow = ShowDamage::WeaponReturnItem(Legendary, WeaponType::BOW);
    ASSERT_EQ(bow.count(), 5);
    EXPECT_EQ(std::pair(bow[0].second, bow[0].Value), std::pair(ATTACKSPEED, 10.f));
    // Returns a number in spite of its name, chosen by the ability and the quality's number.
    EXPECT_EQ(ShowDamage::SecondAblityString(FIREATK, 3), 180);
    EXPECT_EQ(ShowDamage::SecondAblityString(ELEARMOR, 0), 30);
}

TEST_F(LootRolls, AThirdRepeatEndsTheRollWithAttackSpeed) {
    int ended = 0;
    for (int i = 0; i < 300; ++i) {
        // A ring's pool has no attack speed of its own.
        const List<SecondaryAbility> kinds = ShowDamage::WhatSecondAblity(ItemType::RING, 5);
        // No other kind may come more than twice, because the third time ends the roll.
        for (const SecondaryAbility kind : kinds)
            EXPECT_TRUE(kind == ATTACKSPEED || std::ranges::count(kinds, kind) <= 2);
        if (!kinds.contains(ATTACKSPEED)) continue;
        ++ended;
        EXPECT_EQ(kinds.back(), ATTACKSPEED);
    }
    // Without at least one roll that ended early, the check of the last entry would have tested
    // nothing.
    EXPECT_GT(ended, 0);
}

TEST_F(LootRolls, TheSmithOffersNoSlotAbilityThatIsHeldTwice) {
    std::set<SecondaryAbility> offered;
    for (int i = 0; i < 100; ++i) {
        // The ring holds AREARATE and FIREATK twice each, but only AREARATE is one of the ring's
        // own abilities and so barred. FIREATK may still be offered.
        const auto offers =
            ShowDamage::ItemAdjust(Poor, ItemType::RING, {{AREARATE}, {AREARATE}, {FIREATK}, {FIREATK}, {MOVESPEED}});
        // Barring a kind must not shorten the offer: there are three every time.
        ASSERT_EQ(offers.count(), 3);
        for (const SCONDARYAB& offer : offers) offered.insert(offer.second);
    }
    EXPECT_FALSE(offered.contains(AREARATE));
    EXPECT_TRUE(offered.contains(FIREATK) && offered.contains(MOVESPEED));
}

}  // namespace
}  // namespace hw
