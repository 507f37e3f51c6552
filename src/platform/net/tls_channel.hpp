#pragma once

// Private to the two TLS transports: it pulls in Asio.

#include <asio/ip/tcp.hpp>
#include <asio/ssl.hpp>
#include <asio/steady_timer.hpp>
#include <deque>
#include <optional>
#include <unordered_map>

#include "platform/net/link.hpp"

namespace hw {

/// Messages over one TLS socket, each behind its length as four big-endian bytes. Its memory is bounded: too long a
/// message, or more than `mostUnsent` bytes of the reader's own doing unsent, written or waiting, closes it. What
/// others caused never closes it: as much again may wait, and past half of that only the lasting kind is kept. What
/// TLS writes of its own accord, such as its answer to a peer's new keys, is of the reader's own doing too, and waits
/// until the other side's system has taken it in.
class TlsChannel : public Remote, public std::enable_shared_from_this<TlsChannel> {
public:
    /// What a client may leave unsent to a server that does not read.
    static constexpr std::size_t kLargestBacklog = 2 << 20;

    TlsChannel(asio::ip::tcp::socket socket, asio::ssl::context& tls, std::size_t longestMessage,
               std::size_t mostUnsent);
    /// Over a session whose handshake was done elsewhere, which it takes over.
    TlsChannel(asio::ip::tcp::socket socket, SSL* secured, std::size_t longestMessage, std::size_t mostUnsent);

    void send(std::string message, const Sending& sending) override;
    void close() override;
    void admit(Standing standing) override;
    void charge(std::size_t bytes) override;
    void holdLogInTime(bool held) override;
    std::size_t unsentBytes() const override { return ownBacklog_ + tlsUnsent(); }
    bool fellSilent() const override { return fellSilent_; }
    /// Closes now, whatever is unsent.
    void abort();

protected:
    using Clock = std::chrono::steady_clock;

    /// Gives the connection and the handshake a few seconds to succeed.
    void startDeadline();
    /// From now on the other side must log in, finish its messages and speak up in time, a seat must keep to its
    /// budget, and its records to theirs; `limits` gives the times. Only a server watches its links.
    void startWatch(const LinkLimits& limits);
    void handshake(asio::ssl::stream_base::handshake_type role);
    /// Starts reading and writing over a session secured by the other constructor's caller.
    void startSecured();
    bool aborted() const { return aborted_; }
    /// Whether the time to log in stands still, as while a check of what the other side sent waits.
    bool logInTimeHeld() const { return heldSince_.has_value(); }

    /// The handshake is done and nothing has been sent yet; false refuses the other side.
    virtual bool onSecured() = 0;
    virtual void onMessage(std::string message) = 0;
    virtual void onClosed() = 0;

    asio::ssl::stream<asio::ip::tcp::socket> stream_;

private:
    struct Outgoing {
        std::string message;  ///< empty once a newer one of its topic has taken its place
        Sending sending;
    };

    void tuneSocket();
    /// Once secured: from here on every record either way is counted, as OpenSSL reports it.
    void countRecords();
    static void observe(int writing, int version, int type, const void* bytes, std::size_t length, SSL*, void* channel);
    void recordRead(std::size_t bytes);
    void handshakeMessageRead();
    /// Of what TLS wrote of its own accord, what the other side's system has not yet acknowledged.
    std::size_t tlsUnsent() const;
    /// Closes as soon as OpenSSL has let go, which takes nothing more in meanwhile.
    void closeSoon();
    void readLength();
    void readMessage(std::size_t length);
    void writeWaiting();
    void keepWatch();
    Clock::time_point due() const;
    /// Takes what a packet of so many bytes, or what it made the relay send to others, costs a seat's budgets; false
    /// when one is overdrawn.
    bool spend(bool packet, std::size_t bytes);
    /// Whether what others caused may still wait for the reader with `bytes` more of the kind, in the place of
    /// `replaced` bytes of theirs.
    bool hasRoomFromOthers(Sending::Cause cause, std::size_t bytes, std::size_t replaced) const;

    asio::steady_timer deadline_;
    asio::steady_timer watch_;
    std::optional<LinkLimits> limits_;
    std::optional<Standing> standing_;
    Clock::time_point openedAt_;  ///< moved on by the time that logging in was held
    std::optional<Clock::time_point> heldSince_;
    Clock::time_point lastWord_;      ///< either way
    Clock::time_point messageSince_;  ///< valid while `inMessage_`
    bool inMessage_ = false;
    std::vector<TokenBucket> budgets_;  ///< a seat's, one for each of `LinkLimits::seatBudgets`
    /// What the records that come may cost, as `LinkLimits` gives it: their number, their bytes, and the handshake
    /// messages among them.
    std::optional<TokenBucket> records_, recordBytes_, keyUpdates_;
    /// Where on the socket counting began, and how far past that OpenSSL's records reach.
    int socket_ = -1;
    std::uint64_t countedFrom_ = 0;
    std::uint64_t recordsWritten_ = 0;
    std::size_t lastRecordWritten_ = 0;
    /// The records that TLS wrote of its own accord, each by where it ends, until the other side acknowledges them.
    struct OwnRecord {
        std::uint64_t end;
        std::size_t bytes;
    };
    mutable std::deque<OwnRecord> tlsRecords_;
    mutable std::size_t tlsBytes_ = 0;
    bool overdrawn_ = false;
    std::size_t longestMessage_;
    std::size_t mostUnsent_;
    std::array<unsigned char, 4> length_{};
    std::string reading_;
    std::string writing_;
    std::deque<Outgoing> waiting_;
    /// The place in `waiting_` of each topic.
    std::unordered_map<std::string, std::size_t> waitingTopics_;
    std::size_t backlog_ = 0;          ///< `writing_` and what `waiting_` costs
    std::size_t ownBacklog_ = 0;       ///< of that, the reader's own doing
    std::size_t writingOwnBytes_ = 0;  ///< of `writing_`, the reader's own doing
    bool secured_ = false;
    bool closing_ = false;
    bool aborted_ = false;
    bool fellSilent_ = false;
};

}  // namespace hw
