#pragma once

#include <functional>

#include "platform/routines/routine.hpp"

namespace hw {

/// Waits until a request has set the flag, hands its value to the action and clears it.
/// The flag must be a field of the component that runs the routine.
inline Routine awaitOutcome(int* flag, std::function<void(int)> action) {
    while (*flag == 0) co_await nextFrame();
    action(*flag);
    *flag = 0;
}

}  // namespace hw
