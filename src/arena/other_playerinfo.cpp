/*
 * Restores the receiver's own kept fields into a temporary copy, then moves that over the receiver
 * in one step.
 */
#include "arena/other_playerinfo.hpp"

namespace hw {

void OtherPlayerinfo::init(const OtherPlayerinfo& source) {
    OtherPlayerinfo copy = source;
    copy.RelicsDamage = RelicsDamage;
    copy.RelicsArmor = RelicsArmor;
    copy.RelicsHp = RelicsHp;
    copy.RelicsMp = RelicsMp;
    copy.equipSetEffect = equipSetEffect;
    *this = std::move(copy);
}

}  // namespace hw
