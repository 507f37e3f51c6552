#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Keeps a town channel in step.
class RealtimeKingdom : public Component {};

}  // namespace hw
