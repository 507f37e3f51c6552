#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/net/event_loop.hpp"
#include "platform/net/link.hpp"
#include "platform/net/relay_packet.hpp"
#include "server/server.hpp"

namespace hw {

/// One link to a server in this process, from an address of the caller's choosing: it keeps what it is sent.
class StandInLink final : public Remote {
public:
    explicit StandInLink(std::string address) : address_(std::move(address)) {}

    void send(std::string message, const Sending&) override { sent.push_back(std::move(message)); }
    void close() override { closed = true; }
    void charge(std::size_t) override {
        if (fault) fault();
    }
    void admit(Standing) override {
        if (fault) fault();
    }
    std::string peerAddress() const override { return address_; }

    std::vector<std::string> sent;
    bool closed = false;
    /// Runs whenever the server tells the link that it has logged in or taken its seat, which it does with every
    /// answer, and whenever the relay charges the seat for what its packet sends to others: a test's stand-in for a
    /// fault of the server's, which it may throw.
    std::function<void()> fault;

private:
    std::string address_;
};
using StandInPtr = std::shared_ptr<StandInLink>;

/// A threadless server driven through its `LinkHandler`, as its transport would drive it, with links of the caller's
/// own: every message is handled, and what it set off has run, before the call returns.
class InProcessServer {
public:
    explicit InProcessServer(Json settings = Json::object());
    /// On options of the caller's own, such as a clock that it moves; the server stays threadless.
    explicit InProcessServer(server::Options options);
    ~InProcessServer();

    StandInPtr open(const std::string& address = "127.0.0.1");
    void send(const StandInPtr& link, const std::string& message);
    void close(const StandInPtr& link);

    /// The answer to a request, or null when none came.
    Json ask(const StandInPtr& link, const std::string& kind, const Json& body);
    /// Registers the account and logs in on a new link.
    StandInPtr logIn(const std::string& userName, const std::string& address = "127.0.0.1");
    /// Seats the link's account in a hunt of the group, and returns its link to the relay, greeted.
    StandInPtr seatInHunt(const StandInPtr& player, const std::string& group);
    void sendPacket(const StandInPtr& seat, const RelayPacket& packet);
    /// The packets that a seat has been sent with this op code.
    static std::vector<RelayPacket> packets(const StandInLink& seat, int opCode);

    EventLoop loop;
    server::Server server;

private:
    std::int64_t nextId_ = 1;
};

}  // namespace hw
