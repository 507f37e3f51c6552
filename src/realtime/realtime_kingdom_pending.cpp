/*
 * Makes the town channel's controller known to the component system.
 */
#include "realtime/realtime_kingdom.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(RealtimeKingdom);

// TODO(#15)
void RealtimeKingdom::SendMessage(const std::string&, const std::string&) {}

}  // namespace hw
