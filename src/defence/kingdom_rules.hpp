#pragma once

#include <string_view>

#include "defence/formation.hpp"
#include "defence/request_souce.hpp"

// What growing the kingdom costs and allows.
namespace hw {

inline constexpr int kBuildingCount = 5;
inline constexpr int kHallBuilding = 0;
inline constexpr int kPartsBuilding = 4;
inline constexpr int kTopBuildingLevel = 8;
inline constexpr int kPointsPerHallLevel = 2;
inline constexpr int kTopDefenceLevel = 500;
inline constexpr int kBossPrice = 100;        ///< gems
inline constexpr int kClassChangePrice = 10;  ///< gems

/// Where towers, soldiers and bosses differ in how they grow.
struct FamilyRules {
    struct Tier {
        int level, gems, material;
    };

    std::string material;
    int building;     ///< the one that caps their level
    int hallAbility;  ///< the one that raises their damage
    int relic;        ///< and the relic that does
    int placements;   ///< how often one kind may stand in the formation
    float goldRate;
    List<Tier> tiers;
    std::string_view placedTerm, levelledTerm, evolvedTerm, classPickedTerm, classChangedTerm;
};

const FamilyRules& rulesOf(Family family);

constexpr int levelCap(int buildingLevel) {
    return 60 * buildingLevel + 20;
}
constexpr int partLevelCap(int buildingLevel) {
    return 50 * buildingLevel;
}

/// The materials for the step up from level `Num`.
constexpr int ReturnETC(int Num) {
    return 2 * ((Num + 4) / 5) - 1;
}
/// Gold, or at every tenth level gems, and then the material.
RequestSouce levelUpCost(Family family, int level);
RequestSouce partCost(int level);
/// The level needed, gems and the material; `tier` counts from 0.
RequestSouce tierCost(Family family, int tier);

/// What pressing a class would do.
struct ClassPick {
    enum Terms { kTierTooLow, kFree, kForGems };

    int code = 0;  ///< the class code with the pick in it
    Terms terms = kTierTooLow;
};

/// `button` is the option, 1 or 2, in its tier's decimal place: 20 is the second class of the second tier.
ClassPick pickClass(int code, int tierReached, int button);
/// The decimal place of a tier's digit in a class code; `tier` counts from 0.
constexpr int placeOfTier(int tier) {
    return tier == 0 ? 1 : tier == 1 ? 10 : 100;
}

}  // namespace hw
