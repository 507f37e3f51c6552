/*
 * Reads the time from one replaceable function shared by the whole process, and from the steady
 * clock while that function is empty, so following an empty one restores it.
 */
#include "platform/net/link_clock.hpp"

namespace hw::link_clock {
namespace {

std::function<TimePoint()>& followed() {
    static std::function<TimePoint()> clock;
    return clock;
}

}  // namespace

TimePoint now() {
    return followed() ? followed()() : std::chrono::steady_clock::now();
}

double seconds() {
    return std::chrono::duration<double>(now().time_since_epoch()).count();
}

void follow(std::function<TimePoint()> clock) {
    followed() = std::move(clock);
}

bool isFollowing() {
    return static_cast<bool>(followed());
}

}  // namespace hw::link_clock
