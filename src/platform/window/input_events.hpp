#pragma once

#include "platform/base/math.hpp"

union SDL_Event;

namespace hw {

class Input;

/// Hands an event of the mouse, the keyboard or a touch screen to `input`; others are passed over.
void forwardInput(const SDL_Event& event, Vec2 windowSize, Input& input);

}  // namespace hw
