#include "backend/double_speed.hpp"

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/time.hpp"

namespace hw {

void grantDoubleSpeed(float seconds) {
    hub().setTime(kDoubleSpeed);
    hub().showSpeedIcon(true);
    gateway().TwowiseTime = true;
    gateway().CurrentTwoWise = static_cast<float>(Time::realSinceStart()) + seconds;
}

}  // namespace hw
