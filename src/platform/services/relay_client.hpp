#pragma once

#include "platform/net/relay_ops.hpp"
#include "platform/net/relay_session.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/event.hpp"

namespace hw {

/// Each runs in the services phase, in the order of arrival, and never after `disconnect`.
struct RelayCallbacks {
    Callback<int> peerConnected;
    Callback<int> peerDisconnected;
    /// True once the relay has let us in; false when it refuses, or when the connection is lost.
    Callback<bool> ready;
    Callback<const RelayPacket&> packet;
};

/// The connection to one realtime match. Add it to an object when a match is found; destroying it leaves the match.
class RelayClient final : public Component {
public:
    void onDestroy() override { disconnect(); }

    /// The relay is part of the server in use and is reached the same way as the backend,
    /// so of a `MatchFoundMessage` it needs only the token.
    void configure(std::string accessToken, RelayCallbacks callbacks);
    void connect();
    void disconnect() { session_.disconnect(); }

    /// Known once ready.
    std::optional<int> peerId() const { return session_.peerId(); }
    /// The connected peers in rising order, this one included.
    const std::vector<int>& activePeers() const { return session_.activePeers(); }

    /// No targets means every other peer, {kRelayPeer} the relay's script. Both return the size sent, 0 while not
    /// ready.
    int sendData(int opCode, Delivery delivery, RelayData data, std::vector<int> targets = {});
    int sendBytes(int opCode, Delivery delivery, std::vector<std::uint8_t> bytes, std::vector<int> targets = {});

private:
    friend class BackendClient;

    RelaySession session_;
    std::string accessToken_;
};

}  // namespace hw
