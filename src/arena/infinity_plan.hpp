#pragma once

#include "core/show_damage.hpp"

// What an Infinity level holds, from its number alone.
namespace hw {

/// Which of the room's lists of groups a monster comes from.
enum class InfinityMonsterKind { ETC, PartETC, Named, Boss };

struct InfinityMonsterInfo {
    InfinityMonsterKind monsterKind = InfinityMonsterKind::ETC;
    int WhatKind = 0;    ///< the group
    int WhatNumber = 0;  ///< how many of its children appear
};

struct InfinityInfos {
    InfinityPart infinityPart = InfinityPart::AllKill;
    List<InfinityMonsterInfo> Monsters;  ///< in the order in which they appear
};

/// How many monsters each group has, for each `InfinityMonsterKind`.
using InfinityGroupSizes = std::array<List<int>, 4>;

/// The base of the monsters' levels.
int infinityUnitLevel(int level);
UIItemQuality infinityChestQuality(int unitLevel);
/// Draws the groups from `dice()`.
InfinityInfos planInfinityLevel(int level, const InfinityGroupSizes& sizes);

}  // namespace hw
