/*
 * Sets the rules for a hunt's ordinary monster and replaces its slowing hit with one that starts
 * the slow and takes the damage directly.
 */
#include "raid/network_etc.hpp"

#include "platform/net/relay_ops.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.hitSound = false,
                             .flinchChance = 15,
                             .retarget = UnitTraits::Retarget::WhenIdle,
                             .healthBar = true,
                             .dotMerge = DotList::Merge::Newer};
constexpr MonsterRules kRules{
    .inHunt = true, .damageFactor = 1.5f, .startWait = 0.8f, .fewestKillPoints = 180, .mostKillPoints = 199};
static_assert(kRules.fewestKillPoints >= kFewestKillPoints && kRules.mostKillPoints <= kMostKillPoints,
              "the relay would not count this monster's death");

}  // namespace

HW_COMPONENT(NetworkETC);

NetworkETC::NetworkETC() : MonsterUnit(kTraits, kRules) {}

void NetworkETC::SlowAttaCk(const DamageInfo& hit, float SlowValue, float /*Times*/) {
    if (isDeath) return;
    // The slow starts before the damage: the other way round, a killing blow would start it on a
    // dead monster. With Ice or Stun set only the damage applies.
    if (!Ice && !Stun) restart(MezzHandler, slow(SlowValue, kHuntSlowSeconds));
    takeDamage(hit);
}

}  // namespace hw
