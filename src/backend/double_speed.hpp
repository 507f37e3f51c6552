#pragma once

namespace hw {

/// Switches double speed on, and lets the player use it for so many seconds of the calendar, across restarts.
void grantDoubleSpeed(float seconds);
/// Switches on again what the character earned in an earlier run and has not yet used up.
void resumeDoubleSpeed();

}  // namespace hw
