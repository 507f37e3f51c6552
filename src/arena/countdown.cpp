/*
 * Activates the hub's five count objects one by one and leaves them active when it ends.
 */
#include "arena/countdown.hpp"

#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"

namespace hw {

Routine countDownToFight() {
    constexpr int kSteps = 5;
    for (int step = 0; step < kSteps; ++step) {
        hub().fPSDisplay->TimeCount[step]->setActive(true);
        co_await seconds(1);
    }
}

}  // namespace hw
