#pragma once

namespace hw {

/// Switches double speed on, and lets the player use it for so many real seconds.
void grantDoubleSpeed(float seconds);

}  // namespace hw
