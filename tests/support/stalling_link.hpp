#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/net/address.hpp"
#include "platform/net/backend_messages.hpp"

namespace hw {

/// A player's link, backend or relay, from a loopback address of its own, whose game can stop reading for a while,
/// as it does while a scene loads. Its socket takes in next to nothing that is not read, so what the server sends
/// meanwhile waits on the server's side. It keeps every message that it has read, in order.
class StallingLink {
public:
    using Clock = std::chrono::steady_clock;

    StallingLink(const Address& server, const std::string& from);
    StallingLink(const StallingLink&) = delete;

    /// Sends one message, behind its length.
    void send(const std::string& message);
    /// Sends one message, behind its length, in records of so many bytes each.
    void sendInRecordsOf(std::size_t bytes, const std::string& message);
    /// Asks for the server's new keys so many times, each in a record of its own, and tells how many went out before
    /// a write had waited for a second.
    int askForNewKeys(int times);
    /// Sends a request with a new id and reads until its answer has come; the answer's body, with its "errors", or
    /// {"errors": "closed"} if the link ends first.
    Json ask(std::string_view kind, Json::Members body);
    Json ask(const BackendRequest& request);
    /// Reads until the condition holds of what has been read, the link ends or the time is up; tells whether it held.
    bool readUntil(const std::function<bool()>& condition, Clock::duration limit);
    /// Reads whatever comes until the time is up or the link ends.
    void readFor(Clock::duration time);

    /// The server has closed the link.
    bool closed() const { return closed_; }
    /// Every byte taken in from the socket so far, TLS's own records included.
    std::uint64_t bytesRead() const;
    /// Waits, reading nothing, until the server cuts the link off or the time is up; tells whether it did. A server
    /// that closes while it has left the link's words unread resets it, which shows without reading.
    bool waitUntilCutOff(Clock::duration limit) const;
    /// Every message read so far.
    const std::vector<std::string>& messages() const { return messages_; }

private:
    /// One read of what has come, waiting until `until` at most.
    void readOnce(Clock::time_point until);

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls_{SSL_CTX_new(TLS_client_method()), SSL_CTX_free};
    std::unique_ptr<BIO, decltype(&BIO_free_all)> stream_{nullptr, BIO_free_all};
    int socket_ = -1;
    std::string unread_;
    std::vector<std::string> messages_;
    std::int64_t asked_ = 0;
    bool closed_ = false;
};

}  // namespace hw
