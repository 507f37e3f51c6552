#include "backend/double_speed.hpp"

#include <charconv>

#include "backend/local_keys.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/storage.hpp"

namespace hw {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

/// The gateway counts the grant against the clock since start-up, which begins anew with every run; the save
/// keeps its end on the calendar.
void switchOn(double secondsLeft) {
    hub().setTime(kDoubleSpeed);
    hub().showSpeedIcon(true);
    gateway().TwowiseTime = true;
    gateway().CurrentTwoWise = static_cast<float>(Time::realSinceStart() + secondsLeft);
}

}  // namespace

void grantDoubleSpeed(float seconds) {
    switchOn(seconds);
    const auto end = Time::nowMilliseconds() + static_cast<std::int64_t>(seconds * kMillisecondsPerSecond);
    localSave().save(LocalKey::doubleSpeed(gateway().MyNumber), std::to_string(end));
}

void resumeDoubleSpeed() {
    const std::string saved = localSave().load<std::string>(LocalKey::doubleSpeed(gateway().MyNumber));
    std::int64_t end = 0;
    if (std::from_chars(saved.data(), saved.data() + saved.size(), end).ec != std::errc()) return;
    const std::int64_t left = end - Time::nowMilliseconds();
    if (left > 0) switchOn(static_cast<double>(left) / kMillisecondsPerSecond);
}

}  // namespace hw
