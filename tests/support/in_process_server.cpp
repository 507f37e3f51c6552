#include "support/in_process_server.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/net/relay_ops.hpp"

namespace hw {

InProcessServer::InProcessServer(Json settings)
    : server(loop, {.threaded = false, .passwordCost = 4, .settings = std::move(settings)}) {}

InProcessServer::InProcessServer(server::Options options)
    : server(loop, [&] {
          options.threaded = false;
          return std::move(options);
      }()) {}

InProcessServer::~InProcessServer() {
    loop.runReady();
}

StandInPtr InProcessServer::open(const std::string& address) {
    auto link = std::make_shared<StandInLink>(address);
    server.opened(link);
    loop.runReady();
    return link;
}

void InProcessServer::send(const StandInPtr& link, const std::string& message) {
    server.received(link, message);
    loop.runReady();
}

void InProcessServer::close(const StandInPtr& link) {
    server.closed(link);
    loop.runReady();
}

Json InProcessServer::ask(const StandInPtr& link, const std::string& kind, const Json& body) {
    const std::int64_t id = nextId_++;
    const std::size_t before = link->sent.size();
    send(link, Json::object({{"id", id}, {"kind", kind}, {"body", body}}).dump());
    for (std::size_t i = before; i < link->sent.size(); ++i) {
        const Json answer = Json::tryParse(link->sent[i]).value_or(Json());
        if (answer["id"].asInt64(-1) == id) return answer;
    }
    return {};
}

StandInPtr InProcessServer::logIn(const std::string& userName, const std::string& address) {
    const StandInPtr link = open(address);
    const Json credentials = Json::object({{"userName", userName}, {"password", "open sesame"}});
    ask(link, "register", Json::object({{"userName", userName}, {"password", "open sesame"}, {"displayName", ""}}));
    if (!ask(link, "authenticate", credentials)["errors"].isNull())
        throw std::runtime_error("cannot log in as " + userName);
    return link;
}

StandInPtr InProcessServer::seatInHunt(const StandInPtr& player, const std::string& group) {
    const std::size_t before = player->sent.size();
    ask(player, "findMatch",
        Json::object({{"shortCode", match_code::kHunt}, {"group", group}, {"skill", 0}, {"participantData", Json()}}));
    std::string token;
    for (std::size_t i = before; i < player->sent.size(); ++i) {
        const Json push = Json::tryParse(player->sent[i]).value_or(Json());
        if (push["push"].asString() == "matchFound") token = push["body"]["accessToken"].asString();
    }
    if (token.empty()) throw std::runtime_error("no match was found");
    const StandInPtr seat = open();
    send(seat, Json::object({{"relayToken", token}}).dump());
    int peer = 0;
    for (const std::string& message : seat->sent) {
        const auto decoded = RelayMessage::decode(message);
        if (decoded && decoded->signal == RelaySignal::Welcome) peer = decoded->packet.sender;
    }
    if (peer == 0) throw std::runtime_error("the relay did not let the seat in");
    sendPacket(seat, {.opCode = op::kHello, .data = {fmt::format("{}:Peer{}", peer, peer)}, .targets = {kRelayPeer}});
    return seat;
}

void InProcessServer::sendPacket(const StandInPtr& seat, const RelayPacket& packet) {
    send(seat, RelayMessage{RelaySignal::Packet, packet}.encode());
}

std::vector<RelayPacket> InProcessServer::packets(const StandInLink& seat, int opCode) {
    std::vector<RelayPacket> found;
    for (const std::string& message : seat.sent) {
        auto decoded = RelayMessage::decode(message);
        if (decoded && decoded->signal == RelaySignal::Packet && decoded->packet.opCode == opCode)
            found.push_back(std::move(decoded->packet));
    }
    return found;
}

}  // namespace hw
