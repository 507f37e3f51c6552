#pragma once

#include "platform/services/queued_service.hpp"

namespace hw {

/// Stands in for a push-message service; the messages come over the backend's own connection.
class PushService : public QueuedService {
public:
    /// `onToken` gets this device's token in the next frame, `onMessage` the sender of each message.
    void subscribe(Callback<std::string> onToken, Callback<std::string> onMessage);

    void deliver(std::string sender);

private:
    Callback<std::string> onMessage_;
};

inline PushService& pushService() {
    return world().system<PushService>();
}

}  // namespace hw
