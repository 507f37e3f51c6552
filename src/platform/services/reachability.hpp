#pragma once

#include "platform/scene/world.hpp"

namespace hw {

/// Whether the server in use can be reached. Without a probe, as with the embedded server, it always can.
class Reachability : public System {
public:
    enum class Status { Pending, Connected, Offline, Intercepted };

    /// Tells the last known state of the connection, without waiting.
    std::function<Status()> probe;

    Status status() const { return probe ? probe() : Status::Connected; }
};

inline Reachability& reachability() {
    return world().system<Reachability>();
}

}  // namespace hw
