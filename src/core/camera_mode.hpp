#pragma once

#include "platform/base/enums.hpp"

namespace hw {

/// G is landscape and S portrait; the camera either overlooks the Wave field or follows the hero.
HW_ENUM(CameraMode, G_waveAuto, S_waveAuto, G_PlayerFllow, S_PlayerFllow);

}  // namespace hw
