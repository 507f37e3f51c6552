#pragma once

#include "platform/routines/routine.hpp"

namespace hw {

/// Shows the five numbers that come before a fight, a second apart, and ends a second after the last.
Routine countDownToFight();

}  // namespace hw
