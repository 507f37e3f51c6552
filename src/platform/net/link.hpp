#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/address.hpp"
#include "platform/net/token_bucket.hpp"

namespace hw {

/// A server closes the link of a client that sends a longer message.
constexpr std::size_t kLongestRequest = 64 * 1024;

enum class LinkState {
    Connecting,
    Open,
    Closed,     ///< never reached, or lost
    Untrusted,  ///< closed because the server's certificate is not the pinned one
};

/// What a link has received since it was last asked, and its state after the last of those messages.
struct LinkNews {
    std::vector<std::string> messages;
    LinkState state = LinkState::Connecting;

    bool ended() const { return state == LinkState::Closed || state == LinkState::Untrusted; }
};

/// A client's end of one ordered, reliable stream of messages. No call blocks; destroying it closes the stream.
class Link {
public:
    virtual ~Link() = default;
    /// May be called while still connecting.
    virtual void send(std::string message) = 0;
    virtual LinkNews poll() = 0;
};

/// The way to one server, be it inside this process or across the network. It outlives its links.
class Connector {
public:
    virtual ~Connector() = default;
    virtual std::unique_ptr<Link> connect() = 0;
};

/// Carries a link's news from the thread that receives them to the thread that polls.
class LinkInbox {
public:
    void add(std::string message) {
        const std::scoped_lock lock(mutex_);
        if (!news_.ended()) news_.messages.push_back(std::move(message));
    }
    /// A link that has ended stays so.
    void setState(LinkState state) {
        const std::scoped_lock lock(mutex_);
        if (!news_.ended()) news_.state = state;
    }
    LinkNews take() {
        const std::scoped_lock lock(mutex_);
        return {std::exchange(news_.messages, {}), news_.state};
    }

private:
    std::mutex mutex_;
    LinkNews news_;
};

/// What a server lets one link hold and do, so that no stranger can shut the players out. A stranger is a
/// link that has neither logged in nor taken a seat on the relay. The numbers come from the server's settings, which
/// are their one source: nothing here has a default.
struct LinkLimits {
    using Duration = std::chrono::milliseconds;

    /// One of a relay seat's budgets, and what its packets cost it: so much for each packet and for each of its
    /// bytes, and for each byte that its packets make the relay send to the others. The seat that overdraws any of
    /// its budgets is cut off, never the readers that it floods.
    struct SeatBudget {
        Rate rate;
        double perPacket = 0;
        double perByte = 0;
        double perByteSentToOthers = 0;
    };

    int links = 0;
    /// An IPv6 address counts by its first 64 bits, here and below.
    int linksPerAddress = 0;
    /// What makes a network: when the links or the strangers are full, a newcomer takes the place of the newest idle
    /// link of the network that holds the most.
    NetworkBits networks;
    /// New connections from one address block: each handshake costs the serving thread some milliseconds. One over
    /// is closed as soon as it is accepted.
    Rate newLinks;
    /// When the strangers fill this, one of them makes room for a newcomer, so players always get in.
    int strangers = 0;
    Duration toLogIn{};
    /// A logged-in link may say nothing for so long after the last word either way; an idle client asks
    /// after 3 quiet seconds. A relay seat is not held to it, as the game may sit quiet in a match.
    Duration silence{};
    /// From the first byte of a message to its last.
    Duration withinMessage{};
    /// All that waits for a reader who does not read: what is being written and what is queued behind it.
    std::size_t unsentBytes = 0;
    /// A newcomer is not idle before it has had so long to say why it came: a login sent at once waits for its check.
    Duration newcomerGrace{1000};
    /// What TLS itself costs the serving thread, counted from the socket whatever the records hold: the records that
    /// a link sends and their bytes, and the handshake messages that it sends after the handshake (new keys, which a
    /// client may ask for now and then). A link that overdraws any of the three is closed.
    Rate records;
    Rate recordBytes;
    Rate keyUpdates;
    std::vector<SeatBudget> seatBudgets;
};

/// Whose doing a message from the server is, which decides what a reader who falls behind is spared. Only what the
/// reader itself caused counts towards cutting it off; what others make the server tell it is coalesced or dropped
/// instead, once it nears the limit of unsent bytes.
struct Sending {
    enum class Cause {
        Reader,   ///< the reader's own answers, and what its own requests and packets make the server tell it
        Passing,  ///< another's doing that a reader far behind may miss: a chat line, a toast, a peer's packet
        Lasting,  ///< another's doing whose newest word must reach the reader: who is in its match, its party's change
    };
    Cause cause = Cause::Reader;
    /// When not empty, the message takes the place of one of the same topic that still waits for the reader, as only
    /// the newest counts.
    std::string topic;
};

/// The server's end of a link.
class Remote {
public:
    virtual ~Remote() = default;
    virtual void send(std::string message, const Sending& sending) = 0;
    /// Closes once what was sent has gone out.
    virtual void close() = 0;
    /// What was sent of the reader's own doing and waits for it to read, in bytes.
    virtual std::size_t unsentBytes() const { return 0; }
    /// The other side has logged in (`Standing::Player`) or taken its seat on the relay: it is a stranger no more.
    enum class Standing { Player, Seat };
    virtual void admit(Standing) {}
    /// What a seat's packet made the relay send to others: it comes out of that seat's budget, so that no small
    /// packet can flood every reader.
    virtual void charge(std::size_t /*bytes*/) {}
    /// While the server checks what a stranger sent (a password), the time to log in stands still, so that a crowd
    /// of logins waits its turn rather than being cut off.
    virtual void holdLogInTime(bool held) { (void)held; }
    /// The network address of the other end; empty inside the process.
    virtual std::string peerAddress() const { return {}; }
    /// Whether it was closed because the other end had fallen silent, as over a line that stalls, and not by the
    /// other end or for what it did.
    virtual bool fellSilent() const { return false; }
};
using RemotePtr = std::shared_ptr<Remote>;

/// What a transport reports to the server, always on the server's event loop and never from inside a `Remote` call.
class LinkHandler {
public:
    virtual ~LinkHandler() = default;
    virtual void opened(const RemotePtr& remote) = 0;
    virtual void received(const RemotePtr& remote, std::string message) = 0;
    virtual void closed(const RemotePtr& remote) = 0;
};

}  // namespace hw
