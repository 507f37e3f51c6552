/*
 * Prices each step of growth and decides what a class pick does, from numbers alone; it keeps no
 * state. Costs come back as parallel id and amount lists, so the two lists of a cost must stay in
 * the same order. The per-family figures sit in one table, which levelUpCost and tierCost read
 * through rulesOf, while parts have a gold rate of their own.
 */
#include "defence/kingdom_rules.hpp"

#include "platform/base/math.hpp"

namespace hw {
namespace {

constexpr float kPartGoldRate = 78.125f;

// Gold grows with the square of the level passed in, which callers give as the level being
// reached: level 2 at rate 40 costs 160.
int goldForLevel(int level, float rate) {
    const auto l = static_cast<float>(level);
    return toInt(l * l * rate);
}

/// Gem prices rise by one step every 51 levels.
int gemSteps(int level) {
    // Levels 0 to 50 give 1, and level 51 gives 2.
    return (level + 51) / 51;
}

}  // namespace

// The family's numeric value is the row index, so the rows must stand in the order of the enum.
const FamilyRules& rulesOf(Family family) {
    // clang-format off
    static const List<FamilyRules> kRules{
        {.material = "TOWER", .building = 1, .hallAbility = 1, .relic = 10, .placements = 1, .goldRate = 40,
         .tiers = {{50, 100, 80}, {150, 250, 250}},
         .placedTerm = "TOWERBATCH", .levelledTerm = "TOWERLEVELUP", .evolvedTerm = "TOWERCLASSUP",
         .classPickedTerm = "TOWERCLASSUP", .classChangedTerm = "TOWERCLASSCH"},
        {.material = "UNIT", .building = 2, .hallAbility = 0, .relic = 11, .placements = 2, .goldRate = 40,
         .tiers = {{50, 80, 80}, {150, 200, 250}, {300, 350, 600}},
         .placedTerm = "MONSTERBATCH", .levelledTerm = "ALLYLEVELUP", .evolvedTerm = "UNITCLASSUP",
         .classPickedTerm = "UNITCLASSCH", .classChangedTerm = "UNITCLASSCH"},
        {.material = "BOSS", .building = 3, .hallAbility = 2, .relic = 12, .placements = 1, .goldRate = 80,
         .tiers = {{50, 200, 100}, {150, 400, 250}},
         .placedTerm = "MONSTERBATCH", .levelledTerm = "BOSSLEVELUP", .evolvedTerm = "BOSSCLASSUP",
         .classPickedTerm = "BOSSCLASSUP", .classChangedTerm = "BOSSCLASSUP"}};
    // clang-format on
    return kRules[toInt(family)];
}

RequestSouce levelUpCost(Family family, int level) {
    const FamilyRules& rules = rulesOf(family);
    // The tenth level is the one being reached: from 9 to 10 costs 2 gems and 3 materials.
    if ((level + 1) % 10 == 0) return {{"GEM", rules.material}, {2 * gemSteps(level), ReturnETC(level)}};
    return {{"GOLD", rules.material}, {goldForLevel(level + 1, rules.goldRate), ReturnETC(level)}};
}

RequestSouce partCost(int level) {
    const int materials = ReturnETC(level + 1);
    // Here the level being left decides, so gems are due from 10 to 11: 3 of them, with 5
    // materials. Level 0 is excluded because 0 % 10 is 0 as well.
    if (level != 0 && level % 10 == 0) return {{"GEM", "PART"}, {3 * gemSteps(level), materials}};
    return {{"GOLD", "PART"}, {goldForLevel(level + 1, kPartGoldRate), materials}};
}

RequestSouce tierCost(Family family, int tier) {
    const FamilyRules& rules = rulesOf(family);
    // `tier` is not checked: units have three tiers, towers and bosses two.
    const auto [level, gems, material] = rules.tiers[tier];
    return {{"LEVEL", "GEM", rules.material}, {level, gems, material}};
}

ClassPick pickClass(int code, int tierReached, int button) {
    const int tier = button >= 100 ? 2 : button >= 10 ? 1 : 0;
    // On this path `code` carries the number of the tier that is needed, counted from 1, and not a
    // class code.
    if (tierReached <= tier) return {tier + 1, ClassPick::kTierTooLow};

    // A pick at a higher tier makes this one a change too.
    const int place = placeOfTier(tier);
    // Only the digit of this tier is swapped. Code 21 with button 10 loses its 20 and becomes 11,
    // for gems; code 1 with button 20 has nothing to lose and becomes 21, free.
    const int replaced = code / place % 10 * place;
    return {code - replaced + button, code < place ? ClassPick::kFree : ClassPick::kForGems};
}

}  // namespace hw
