/*
 * Ties a relay session to the component's life and to the backend client, whose `run` polls it.
 * `configure` must come before `connect`, which passes on the stored token.
 */
#include "platform/services/relay_client.hpp"

#include "platform/services/backend_client.hpp"

namespace hw {

void RelayClient::configure(std::string accessToken, RelayCallbacks callbacks) {
    accessToken_ = std::move(accessToken);
    session_.onPeerConnected = std::move(callbacks.peerConnected);
    session_.onPeerDisconnected = std::move(callbacks.peerDisconnected);
    session_.onReady = std::move(callbacks.ready);
    session_.onPacket = std::move(callbacks.packet);
}

void RelayClient::connect() {
    BackendClient& client = backend();
    session_.connect(client.connector_, accessToken_);
    const Ref<RelayClient> self(this);
    // Connecting again must not leave two entries, or the session would be polled twice a frame.
    // `disconnect` keeps the entry; the backend client drops it once this component is gone.
    std::erase(client.relays_, self);
    client.relays_.push_back(self);
}

int RelayClient::sendData(int opCode, Delivery delivery, RelayData data, std::vector<int> targets) {
    return session_.send(
        {.opCode = opCode, .data = std::move(data), .targets = std::move(targets), .delivery = delivery});
}

int RelayClient::sendBytes(int opCode, Delivery delivery, std::vector<std::uint8_t> bytes, std::vector<int> targets) {
    return session_.send(
        {.opCode = opCode, .bytes = std::move(bytes), .targets = std::move(targets), .delivery = delivery});
}

}  // namespace hw
