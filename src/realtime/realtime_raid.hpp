#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The place of a raid's controller. No raid can be matched, so it does nothing.
class RealtimeRaid : public Component {};

}  // namespace hw
