#pragma once

#include <string>

#include "platform/scene/world.hpp"

namespace hw {

/// The machine that the game runs on. Until `useDesktop` is called its battery is full and links are
/// only noted, as tests want it.
class Device : public System {
public:
    void useDesktop() { desktop_ = true; }

    /// The device's unique identifier; see Storage::deviceId.
    const std::string& id() const;
    /// From 0 to 1; 1 without a battery.
    float batteryLevel();

    /// Opens an http or https address in the browser, and refuses anything else.
    bool openLink(const std::string& address);
    const std::string& lastOpenedLink() const { return lastOpenedLink_; }

private:
    bool desktop_ = false;
    float batteryLevel_ = 1;
    double nextBatteryReading_ = 0;
    std::string lastOpenedLink_;
};

inline Device& device() {
    return world().system<Device>();
}

}  // namespace hw
