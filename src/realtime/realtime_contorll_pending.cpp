#include "realtime/realtime_contorll.hpp"

namespace hw {

// TODO(#15)
void RealtimeContorll::ReatlimeDisconnect() {}

}  // namespace hw
