#pragma once

#include <functional>

#include "platform/net/link.hpp"
#include "platform/net/relay_packet.hpp"

namespace hw {

/// One peer's connection to one match. It knows nothing of scenes; the game uses it through
/// `RelayClient`. Handlers run only inside `poll`, and may disconnect.
class RelaySession {
public:
    void connect(Connector& connector, const std::string& accessToken);
    /// No handler runs afterwards.
    void disconnect();
    void poll();

    /// Returns the bytes sent, or 0 while not ready.
    int send(RelayPacket packet);

    /// Known once ready, and kept after a disconnect.
    std::optional<int> peerId() const { return peerId_; }
    /// The connected peers in rising order, this one included.
    const std::vector<int>& activePeers() const { return activePeers_; }
    bool ready() const { return !activePeers_.empty(); }

    std::function<void(int)> onPeerConnected;
    std::function<void(int)> onPeerDisconnected;
    /// True once the relay has let us in; false when it refuses, or when the connection is lost.
    std::function<void(bool)> onReady;
    std::function<void(const RelayPacket&)> onPacket;

private:
    void receive(const RelayMessage& message);

    std::shared_ptr<Link> link_;
    std::optional<int> peerId_;
    std::vector<int> activePeers_;
};

}  // namespace hw
