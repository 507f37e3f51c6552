#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Keeps a scramble match in step.
class RealtimeScrable : public Component {};

}  // namespace hw
