#pragma once

#include "core/table.hpp"

namespace hw {

/// An owned stack of one relic.
struct LightRelicsinfo {
    std::string Name;
    int Num = 0;
    float AblityValue = 0;  ///< the bonus of the whole stack
};

struct RelicsInfo {
    std::string Name;       ///< also a term, "short name/what it does"
    float AblityValue = 0;  ///< the bonus of one relic
    std::string Icon;
    HW_RECORD(RelicsInfo, Name, AblityValue, Icon);

    LightRelicsinfo Deep(int count) const { return {Name, count, static_cast<float>(count) * AblityValue}; }
};

/// The rows of the relic table that rules refer to, which are also the hub's relic slots.
namespace RelicRow {
inline constexpr int kExperience = 0;
inline constexpr int kGold = 1;
inline constexpr int kDamage = 2;
inline constexpr int kArmor = 3;
inline constexpr int kHp = 4;
inline constexpr int kMp = 5;
inline constexpr int kManaPerSecond = 6;
inline constexpr int kManaPerHit = 7;
inline constexpr int kPotionHeal = 8;
inline constexpr int kPotion = 9;
inline constexpr int kTower = 10;
inline constexpr int kUnit = 11;
inline constexpr int kBoss = 12;
inline constexpr int kRegeneration = 13;
inline constexpr int kElements = 14;
}  // namespace RelicRow

/// "tables/relics".
struct RelicsDatabase {
    Rows<RelicsInfo> Relics;
    HW_RECORD(RelicsDatabase, Relics);

    const RelicsInfo& Get(int index) const { return Relics[index]; }
    const RelicsInfo* Get(std::string_view name) const { return Relics.named(name); }
};

}  // namespace hw
