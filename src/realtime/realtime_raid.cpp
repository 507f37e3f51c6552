/*
 * Registers the raid's placeholder controller as a component for scenes.
 */
#include "realtime/realtime_raid.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(RealtimeRaid);

}  // namespace hw
