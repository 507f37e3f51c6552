/*
 * Joins a match through a link and keeps the list of its peers. `connect` sends the token, and
 * each `poll` decodes what has come and hands it to `receive`, which updates the list before it
 * calls a handler. A welcome fills the list, and a filled list is what makes the session ready.
 */
#include "platform/net/relay_session.hpp"

#include <algorithm>

#include "platform/base/json.hpp"

namespace hw {

void RelaySession::connect(Connector& connector, const std::string& accessToken) {
    disconnect();
    link_ = connector.connect();
    link_->send(Json::object({{"relayToken", accessToken}}).dump());
}

void RelaySession::disconnect() {
    link_.reset();
    activePeers_.clear();
}

void RelaySession::poll() {
    if (!link_) return;
    // This second owner keeps the link alive while a handler disconnects or connects anew; the
    // rest of the old link's messages are then dropped.
    const std::shared_ptr<Link> polled = link_;
    const LinkNews news = polled->poll();
    for (const std::string& wire : news.messages) {
        if (const auto message = RelayMessage::decode(wire)) receive(*message);
        if (link_ != polled) return;
    }
    if (!news.ended()) return;
    // Cleared before the handler runs, so that it may connect again at once.
    disconnect();
    if (onReady) onReady(false);
}

void RelaySession::receive(const RelayMessage& message) {
    const int peer = message.packet.sender;
    switch (message.signal) {
        case RelaySignal::Packet:
            if (onPacket) onPacket(message.packet);
            break;
        case RelaySignal::Welcome:
            peerId_ = peer;
            activePeers_ = message.packet.targets;
            if (onReady) onReady(true);
            break;
        case RelaySignal::PeerJoined:
            activePeers_.insert(std::ranges::upper_bound(activePeers_, peer), peer);
            if (onPeerConnected) onPeerConnected(peer);
            break;
        case RelaySignal::PeerLeft:
            std::erase(activePeers_, peer);
            if (onPeerDisconnected) onPeerDisconnected(peer);
            break;
    }
}

int RelaySession::send(RelayPacket packet) {
    if (!ready()) return 0;
    std::string wire = RelayMessage{RelaySignal::Packet, std::move(packet)}.encode();
    const int size = static_cast<int>(wire.size());
    link_->send(std::move(wire));
    return size;
}

}  // namespace hw
