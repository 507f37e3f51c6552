#pragma once

#include "platform/base/enums.hpp"

namespace hw {

/// What the main scene is playing. Portals name their destination by these names.
HW_ENUM(Content, Wave, Infinity, Hunt, Raid, PVP, StoryMode);

/// The defence arena, the auto arena and the realtime duel.
HW_ENUM(Content_PVP, DEFENCEPVP, AUTOPVP, HANDPVP);

// Time scales of the Wave; every other content runs at 1.
inline constexpr float kWaveSpeed = 0.85f;
inline constexpr float kDoubleSpeed = 1.35f;

}  // namespace hw
