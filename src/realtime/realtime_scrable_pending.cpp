#include "realtime/realtime_scrable.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

// TODO(#15)
HW_COMPONENT(RealtimeScrable);

}  // namespace hw
