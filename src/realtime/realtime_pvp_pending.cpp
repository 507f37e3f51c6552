#include "realtime/realtime_pvp.hpp"

namespace hw {

// TODO(#15)
void RealtimePVP::destroyPVP() {}

}  // namespace hw
