/*
 * Reports the battery level and opens web links through SDL once `useDesktop` has been called, and
 * takes the device id from storage. Battery readings are kept between calls.
 */
#include "platform/services/device.hpp"

#include <SDL_error.h>
#include <SDL_misc.h>
#include <SDL_power.h>

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/storage.hpp"

namespace hw {
namespace {

/// Asking the system takes milliseconds, and the gauge asks all the time.
constexpr double kBatteryInterval = 60;

// The bytes are taken as unsigned, so those above 0x7F do not turn negative and fail the test for
// control characters. The scheme must be in lower case.
bool isWebAddress(const std::string& address) {
    const bool printable = std::ranges::none_of(address, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    return printable && (address.starts_with("http://") || address.starts_with("https://"));
}

}  // namespace

const std::string& Device::id() const {
    return storage().deviceId();
}

float Device::batteryLevel() {
    if (desktop_ && Time::realSinceStart() >= nextBatteryReading_) {
        nextBatteryReading_ = Time::realSinceStart() + kBatteryInterval;
        int percent = -1;
        SDL_GetPowerInfo(nullptr, &percent);
        // SDL gives -1 when it cannot tell the charge, which counts as full; 57 becomes 0.57.
        batteryLevel_ = percent < 0 ? 1 : static_cast<float>(percent) / 100;
    }
    return batteryLevel_;
}

bool Device::openLink(const std::string& address) {
    if (!isWebAddress(address)) {
        Log::warn("A link was not opened: it is not an http or https address");
        return false;
    }
    // Noted before the browser is tried, so it is set even if opening fails.
    lastOpenedLink_ = address;
    if (!desktop_ || SDL_OpenURL(address.c_str()) == 0) return true;
    Log::warn("Cannot open {}: {}", address, SDL_GetError());
    return false;
}

}  // namespace hw
