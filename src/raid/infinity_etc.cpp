/*
 * Sets up a monster purely through the traits and rules it hands to MonsterUnit, among them a
 * health factor of 0.75.
 */
#include "raid/infinity_etc.hpp"

#include "platform/scene/fields.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.flinchChance = 20,
                             .retarget = UnitTraits::Retarget::WhenIdle,
                             .healthBar = true,
                             .dotMerge = DotList::Merge::Newer};
constexpr MonsterRules kRules{.hpFactor = 0.75f};

}  // namespace

HW_COMPONENT(InfinityETC);

InfinityETC::InfinityETC() : MonsterUnit(kTraits, kRules) {}

}  // namespace hw
