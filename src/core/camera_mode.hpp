#pragma once

#include "platform/base/enums.hpp"

namespace hw {

/// G is landscape and S portrait; the camera either overlooks the Wave field or follows the hero.
HW_ENUM(CameraMode, G_waveAuto, S_waveAuto, G_PlayerFllow, S_PlayerFllow);

constexpr bool overlooksField(CameraMode mode) {
    return mode == CameraMode::G_waveAuto || mode == CameraMode::S_waveAuto;
}

}  // namespace hw
