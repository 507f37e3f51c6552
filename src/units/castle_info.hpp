#pragma once

#include "platform/scene/record.hpp"

namespace hw {

struct CastleInfo {
    float HP = 0;
    float Armor = 0;      ///< the fraction taken off every hit
    float RecoverHp = 0;  ///< regained every 0.1 s
    float SamHP = 0;      ///< the archers' level; in the defence arena, the healing spot's fraction of a hero's HP
    float SamMP = 0;      ///< taken off the archers' pause of one second
    HW_RECORD(CastleInfo, HP, Armor, RecoverHp, SamHP, SamMP);
};

}  // namespace hw
