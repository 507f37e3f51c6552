#pragma once

#include "platform/base/enums.hpp"

namespace hw {

/// The skills and attacks of the raid bosses; the kingdom's own bosses know six of them.
HW_ENUM(BossSpell, WIDEAREA, POINT, MULTIPOINT, SHOOT, AREA, STUN, SCREAM, WIDEAREA_SLOW, WIDEAREA_DOT, ALLSHOOW,
        SINKHOLE, PARABOLLA, SPIDERWEB, BLOODING, SOMMON, ROCKDOWN, PLAZMABALL, AREABALL, BUSECKER, BLIND, BREATH);

}  // namespace hw
