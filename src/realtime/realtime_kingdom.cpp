/*
 * Registers the town channel's controller as a component for scenes.
 */
#include "realtime/realtime_kingdom.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(RealtimeKingdom);

}  // namespace hw
