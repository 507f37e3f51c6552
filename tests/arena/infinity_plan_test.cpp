/*
 * Holds the planning of levels to fixed tables: planInfinityLevel turns a level and the group
 * sizes into a part and its monster entries, and a level's chest quality follows from its
 * infinityUnitLevel.
 */
#include "arena/infinity_plan.hpp"

#include <set>

#include "support/world_test.hpp"

namespace hw {
namespace {

using InfinityPlan = WorldTest;
using Kind = InfinityMonsterKind;

TEST_F(InfinityPlan, FollowsFromTheLevel) {
    const InfinityGroupSizes sizes{List<int>(5, 30), List<int>(5, 30), List<int>(4, 30), List<int>(3, 1)};
    using enum InfinityPart;
    const struct {
        int level;
        InfinityPart part;
        int entries, monstersEach;
        Kind last;
    } cases[] = {{1, AllKill, 1, 5, Kind::ETC},
                 {43, AllKill, 1, 30, Kind::ETC},
                 {401, AllKill, 5, 30, Kind::ETC},
                 {9, StatusDefence, 2, 12, Kind::PartETC},
                 // five assaults are still the besiegers' own groups, unpaired
                 {108, StatusDefence, 5, 10, Kind::PartETC},
                 {144, StatusDefence, 6, 10, Kind::PartETC},
                 {351, StatusDefence, 10, 9, Kind::PartETC},
                 {19, NamedsKill, 1, 7, Kind::Named},
                 {171, NamedsKill, 2, 30, Kind::Named},
                 {950, NamedsKill, 4, 30, Kind::Named},
                 {333, BossKill, 1, 1, Kind::Boss},
                 {703, BossKill, 1, 1, Kind::Boss}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.level);
        const InfinityInfos plan = planInfinityLevel(expected.level, sizes);
        EXPECT_EQ(plan.infinityPart, expected.part);
        // Pairs of kind and WhatKind, so an entry that repeats an earlier group does not count
        // twice towards the row's entries.
        std::set<std::pair<Kind, int>> groups;
        for (const InfinityMonsterInfo& entry : plan.Monsters) {
            groups.emplace(entry.monsterKind, entry.WhatKind);
            EXPECT_EQ(entry.WhatNumber, expected.monstersEach);
        }
        // Stops the row here on a wrong count. As no row expects fewer than one group, back()
        // below has an entry to read.
        ASSERT_EQ(std::ssize(groups), expected.entries);
        EXPECT_EQ(plan.Monsters.back().monsterKind, expected.last);
    }
}

TEST_F(InfinityPlan, ChestsImproveAtTheirLevels) {
    int quality = 0;
    // Each level is the first with a better chest: 75 still gives 0 and 76 gives 1, then 165 must
    // still give 1, and so on up to 5 at 662.
    for (const int level : {76, 166, 278, 462, 662}) {
        EXPECT_EQ(toInt(infinityChestQuality(infinityUnitLevel(level - 1))), quality);
        EXPECT_EQ(toInt(infinityChestQuality(infinityUnitLevel(level))), ++quality);
    }
}

}  // namespace
}  // namespace hw
