/*
 * Supplies the fixed traits and rules with which `EliteMonster` runs as a `NetworkNamed`, which
 * adds no behaviour of its own.
 */
#include "raid/network_named.hpp"

#include "platform/net/relay_ops.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.hitSound = false,
                             .flinchChance = 15,
                             .retarget = UnitTraits::Retarget::WhenIdle,
                             .healthBar = true,
                             .dotMerge = DotList::Merge::Newer};
constexpr MonsterRules kRules{.inHunt = true,
                              .elite = true,
                              .damageFactor = 1.5f,
                              .startWait = 1.5f,
                              .fewestKillPoints = 280,
                              .mostKillPoints = kMostKillPoints};
// Checked at compile time: lowering the 280 below the relay's minimum stops the build.
static_assert(kRules.fewestKillPoints >= kFewestKillPoints, "the relay would not count this monster's death");

}  // namespace

HW_COMPONENT(NetworkNamed);

// Both constants have static storage, so they outlive every monster that is built from them.
NetworkNamed::NetworkNamed() : EliteMonster(kTraits, kRules) {}

}  // namespace hw
