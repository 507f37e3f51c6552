/*
 * Carries messages over one TLS stream, each behind its length in four bytes. After the handshake
 * `readLength` and `readMessage` take turns, while `send` queues messages and `writeWaiting`
 * gathers the queue into one write at a time. `startWatch` adds the time limits and budgets that
 * end a link which is too slow or too busy. Such ends go through `abort`, which acts once and
 * posts `onClosed`, so that it does not run inside the call that ended the link. Nothing here
 * takes a lock, so calls and handlers must not overlap.
 */
#include "platform/net/tls_channel.hpp"

#include "platform/net/link_clock.hpp"

#include <netinet/tcp.h>

#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "platform/net/socket_counts.hpp"

namespace hw {
namespace {

constexpr std::chrono::seconds kDeadline{8};
// Probes start after 5 quiet seconds and repeat every 5; data that stays unacknowledged for 15
// ends the connection.
constexpr int kSilenceSeconds = 15;
/// A record's header: its type, its version and its length in two bytes.
constexpr std::size_t kRecordHeader = 5;

/// What a waiting message costs, so that many tiny ones count too.
std::size_t weight(const std::string& message) {
    return message.size() + sizeof message;
}

/// How long a watch may sleep while the links follow a clock other than the steady one.
constexpr std::chrono::milliseconds kFollowingWatch{10};

}  // namespace

TlsChannel::TlsChannel(asio::ip::tcp::socket socket, asio::ssl::context& tls, std::size_t longestMessage,
                       std::size_t mostUnsent)
    : stream_(std::move(socket), tls),
      deadline_(stream_.get_executor()),
      watch_(stream_.get_executor()),
      longestMessage_(longestMessage),
      mostUnsent_(mostUnsent) {}

TlsChannel::TlsChannel(asio::ip::tcp::socket socket, SSL* secured, std::size_t longestMessage, std::size_t mostUnsent)
    : stream_(std::move(socket), secured),
      deadline_(stream_.get_executor()),
      watch_(stream_.get_executor()),
      longestMessage_(longestMessage),
      mostUnsent_(mostUnsent) {}

void TlsChannel::startDeadline() {
    // Setting a new expiry cancels the wait before it, so `close` can replace the handshake's
    // deadline with its own.
    deadline_.expires_after(kDeadline);
    deadline_.async_wait([self = shared_from_this()](std::error_code cancelled) {
        if (!cancelled) self->abort();
    });
}

/// A peer that vanishes without a word must show up as a lost connection, or its requests would never be answered.
void TlsChannel::tuneSocket() {
    const int socket = stream_.lowest_layer().native_handle();
    const auto set = [socket](int level, int option, int value) {
        setsockopt(socket, level, option, &value, sizeof value);
    };
    set(IPPROTO_TCP, TCP_NODELAY, 1);
    set(SOL_SOCKET, SO_KEEPALIVE, 1);
    set(IPPROTO_TCP, TCP_KEEPIDLE, kSilenceSeconds / 3);
    set(IPPROTO_TCP, TCP_KEEPINTVL, kSilenceSeconds / 3);
    set(IPPROTO_TCP, TCP_USER_TIMEOUT, kSilenceSeconds * 1000);
}

void TlsChannel::handshake(asio::ssl::stream_base::handshake_type role) {
    tuneSocket();
    stream_.async_handshake(role, [this, self = shared_from_this()](std::error_code error) {
        // `abort` may have run while this handler was already queued with a success, hence the
        // test of `aborted_`.
        if (error || aborted_ || !onSecured()) return abort();
        secured_ = true;
        countRecords();
        // When `close` was called during the handshake, the deadline now guards the sending of
        // what still waits, and must run on.
        if (!closing_) deadline_.cancel();
        readLength();
        writeWaiting();
    });
}

void TlsChannel::startSecured() {
    tuneSocket();
    if (!onSecured()) return abort();
    secured_ = true;
    countRecords();
    readLength();
    writeWaiting();
}

/// The handshake's records were all written by then, on this socket or on the one that it was taken over from.
void TlsChannel::countRecords() {
    socket_ = stream_.lowest_layer().native_handle();
    // The kernel counts from the connection's start but `recordsWritten_` from here, so this
    // offset joins the two.
    if (const auto counts = socketCounts(socket_)) countedFrom_ = counts->written;
    SSL* tls = stream_.native_handle();
    SSL_set_msg_callback_arg(tls, this);
    SSL_set_msg_callback(tls, &TlsChannel::observe);
}

/// Inside OpenSSL, as it reads or writes a record or a message: a record's header comes before its inner type, and a
/// handshake message after its record.
void TlsChannel::observe(int writing, int, int type, const void* bytes, std::size_t length, SSL*, void* channel) {
    auto& self = *static_cast<TlsChannel*>(channel);
    const auto* data = static_cast<const unsigned char*>(bytes);
    if (type == SSL3_RT_HEADER && length >= kRecordHeader) {
        // The length has its high byte first: 1 and 44 make 300, and the record takes 305 bytes
        // with its header.
        const std::size_t record = kRecordHeader + (std::size_t{data[3]} << 8 | data[4]);
        if (!writing) return self.recordRead(record);
        self.recordsWritten_ += record;
        self.lastRecordWritten_ = record;
    } else if (type == SSL3_RT_INNER_CONTENT_TYPE && writing && length == 1 && data[0] != SSL3_RT_APPLICATION_DATA) {
        // Records of application data are left out, as `backlog_` counts the messages in them.
        // What is noted here is TLS's own output, such as answers to key updates, which a peer can
        // cause without reading any of it.
        self.tlsRecords_.push_back({self.recordsWritten_, self.lastRecordWritten_});
        self.tlsBytes_ += self.lastRecordWritten_;
        if (self.unsentBytes() > self.mostUnsent_) self.closeSoon();
    } else if (type == SSL3_RT_HANDSHAKE && !writing) {
        self.handshakeMessageRead();
    }
}

void TlsChannel::recordRead(std::size_t bytes) {
    // The budgets exist only once `startWatch` has run; until then records cost nothing.
    if (!records_) return;
    const double now = link_clock::seconds();
    const bool kept = records_->charge(1, now);
    if (!recordBytes_->charge(static_cast<double>(bytes), now) || !kept) closeSoon();
}

void TlsChannel::handshakeMessageRead() {
    if (keyUpdates_ && !keyUpdates_->charge(1, link_clock::seconds())) closeSoon();
}

std::size_t TlsChannel::tlsUnsent() const {
    // After `abort` the socket is closed and its number may already belong to another, so the
    // kernel is not asked.
    if (tlsRecords_.empty() || aborted_) return tlsBytes_;
    if (const auto counts = socketCounts(socket_)) {
        // With an offset of 3000, a record that ends at 500 is done with once 3500 bytes are
        // acknowledged. Records are noted in the order written, so the first that is still out
        // ends the search.
        while (!tlsRecords_.empty() && countedFrom_ + tlsRecords_.front().end <= counts->acknowledged) {
            tlsBytes_ -= tlsRecords_.front().bytes;
            tlsRecords_.pop_front();
        }
    }
    return tlsBytes_;
}

void TlsChannel::closeSoon() {
    if (std::exchange(overdrawn_, true)) return;
    // As if the other side had said goodbye: OpenSSL takes nothing more in of what has come, however much.
    SSL_set_shutdown(stream_.native_handle(), SSL_get_shutdown(stream_.native_handle()) | SSL_RECEIVED_SHUTDOWN);
    // This runs inside an OpenSSL callback, where the stream must not be torn down, so the abort
    // is posted. Until it runs, `overdrawn_` makes the read handlers give up.
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->abort(); });
}

void TlsChannel::readLength() {
    asio::async_read(stream_, asio::buffer(length_), [this, self = shared_from_this()](std::error_code error, auto) {
        std::size_t length = 0;
        // The high byte comes first: 0, 0, 1, 2 make 258.
        for (const unsigned char byte : length_) length = length << 8 | byte;
        if (error || overdrawn_ || length == 0 || length > longestMessage_) return abort();
        inMessage_ = true;
        messageSince_ = link_clock::now();
        readMessage(length);
    });
}

void TlsChannel::readMessage(std::size_t length) {
    reading_.resize(length);
    asio::async_read(stream_, asio::buffer(reading_), [this, self = shared_from_this()](std::error_code error, auto) {
        if (error || aborted_ || overdrawn_) return abort();
        inMessage_ = false;
        lastWord_ = link_clock::now();
        // A seat pays for the length bytes too, and before the message is handed on, so the packet
        // that overdraws a budget is not delivered.
        if (standing_ == Standing::Seat && !spend(true, reading_.size() + length_.size())) return abort();
        // While closing, messages are still read but dropped, so that the other side's end is
        // noticed.
        if (!closing_) onMessage(std::exchange(reading_, {}));
        readLength();
    });
}

void TlsChannel::startWatch(const LinkLimits& limits) {
    limits_ = limits;
    openedAt_ = lastWord_ = link_clock::now();
    records_.emplace(limits.records, link_clock::seconds());
    recordBytes_.emplace(limits.recordBytes, link_clock::seconds());
    keyUpdates_.emplace(limits.keyUpdates, link_clock::seconds());
    keepWatch();
}

void TlsChannel::admit(Standing standing) {
    // The first standing is final; a second call would otherwise add the seat's budgets twice.
    if (standing_) return;
    standing_ = standing;
    lastWord_ = link_clock::now();
    if (!limits_) return;
    // `spend` pairs these with the limits by index, so both lists keep one order.
    for (const LinkLimits::SeatBudget& budget : limits_->seatBudgets)
        budgets_.emplace_back(budget.rate, link_clock::seconds());
}

void TlsChannel::holdLogInTime(bool held) {
    if (held && !heldSince_) heldSince_ = link_clock::now();
    // The start moves on by the time held: opened at 0 s and held from 2 s to 5 s, the link counts
    // as opened at 3 s. A repeated hold keeps its first moment.
    if (!held && heldSince_) openedAt_ += link_clock::now() - *std::exchange(heldSince_, std::nullopt);
}

TlsChannel::Clock::time_point TlsChannel::due() const {
    // Stays at the maximum when no limit applies, as for a seat between messages.
    auto due = Clock::time_point::max();
    if (!standing_ && !heldSince_) due = std::min(due, openedAt_ + limits_->toLogIn);
    if (inMessage_) due = std::min(due, messageSince_ + limits_->withinMessage);
    if (standing_ == Standing::Player) due = std::min(due, lastWord_ + limits_->silence);
    return due;
}

/// One look for each link now and then; a message that starts in between is looked at in time.
void TlsChannel::keepWatch() {
    const auto now = link_clock::now();
    if (now >= due()) {
        fellSilent_ = standing_ == Standing::Player && now >= lastWord_ + limits_->silence;
        return abort();
    }
    // Waking at least twice per message limit catches a message that starts after a look: with a
    // limit of 10 s it is seen within 5 s, before it is due.
    auto wait = std::min<Clock::duration>(due() - now, limits_->withinMessage / 2);
    // The timer runs by the steady clock and cannot tell how soon the followed one reaches the
    // deadline.
    if (link_clock::isFollowing()) wait = std::min<Clock::duration>(wait, kFollowingWatch);
    watch_.expires_after(wait);
    watch_.async_wait([this, self = shared_from_this()](std::error_code cancelled) {
        if (!cancelled && !aborted_) keepWatch();
    });
}

bool TlsChannel::spend(bool packet, std::size_t bytes) {
    const double now = link_clock::seconds();
    bool kept = true;
    for (std::size_t i = 0; i < budgets_.size(); ++i) {
        const LinkLimits::SeatBudget& budget = limits_->seatBudgets[i];
        const double cost = packet ? budget.perPacket + budget.perByte * static_cast<double>(bytes)
                                   : budget.perByteSentToOthers * static_cast<double>(bytes);
        // The charge stands before `kept` so that each budget pays even after another is
        // overdrawn.
        kept = budgets_[i].charge(cost, now) && kept;
    }
    return kept;
}

void TlsChannel::charge(std::size_t bytes) {
    if (standing_ == Standing::Seat && limits_ && !aborted_ && !spend(false, bytes)) abort();
}

void TlsChannel::send(std::string message, const Sending& sending) {
    if (closing_ || aborted_) return;
    const bool own = sending.cause == Sending::Cause::Reader;
    const std::size_t cost = weight(message);
    // The index stays good because `waiting_` only grows until it is emptied together with the
    // topics.
    const auto twin = sending.topic.empty() ? waitingTopics_.end() : waitingTopics_.find(sending.topic);
    Outgoing* older = twin == waitingTopics_.end() ? nullptr : &waiting_[twin->second];
    const auto othersIn = [](const Outgoing* outgoing) {
        return outgoing && outgoing->sending.cause != Sending::Cause::Reader ? weight(outgoing->message) : 0;
    };
    // When the newcomer is refused, the older message of its topic keeps its place.
    if (!own && !hasRoomFromOthers(sending.cause, cost, othersIn(older))) return;
    if (older) {
        backlog_ -= weight(older->message);
        if (older->sending.cause == Sending::Cause::Reader) ownBacklog_ -= weight(older->message);
        // Emptied rather than erased, as erasing would shift the indexes of the other topics. The
        // newer message goes to the end of the queue.
        older->message = std::string();
    }
    backlog_ += cost;
    if (own) ownBacklog_ += cost;
    lastWord_ = link_clock::now();
    if (unsentBytes() > mostUnsent_) return abort();
    if (!sending.topic.empty()) waitingTopics_[sending.topic] = waiting_.size();
    waiting_.push_back({std::move(message), sending});
    writeWaiting();
}

/// Chat lines, toasts and peers' packets fill only half of what may wait from others, so that the newest word on who
/// is in the match or the party still finds room.
bool TlsChannel::hasRoomFromOthers(Sending::Cause cause, std::size_t bytes, std::size_t replaced) const {
    // With a limit of 1000 and 400 waiting from others, a chat line of 150 makes 550 and is
    // dropped, as it may fill only 500; lasting news of that size still goes in.
    const std::size_t others = backlog_ - ownBacklog_ - replaced + bytes;
    return others <= (cause == Sending::Cause::Lasting ? mostUnsent_ : mostUnsent_ / 2);
}

void TlsChannel::writeWaiting() {
    // The stream takes one write at a time: a filled `writing_` means that one is under way, and
    // its handler calls this again.
    if (!secured_ || aborted_ || !writing_.empty()) return;
    if (waiting_.empty()) {
        // Only our half is shut: closing with answers unread would reset the connection and lose what we sent.
        std::error_code ignored;
        if (closing_) stream_.lowest_layer().shutdown(asio::socket_base::shutdown_send, ignored);
        return;
    }
    std::size_t size = 0;
    for (const Outgoing& outgoing : waiting_) size += outgoing.message.empty() ? 0 : 4 + outgoing.message.size();
    writing_.reserve(size);  // exactly, so that what it holds is what it counts
    writingOwnBytes_ = 0;
    waitingTopics_.clear();
    for (const Outgoing& outgoing : std::exchange(waiting_, {})) {
        if (outgoing.message.empty()) continue;  // overtaken by a newer one of its topic
        for (const int shift : {24, 16, 8, 0}) writing_ += static_cast<char>(outgoing.message.size() >> shift);
        writing_ += outgoing.message;
        if (outgoing.sending.cause == Sending::Cause::Reader) writingOwnBytes_ += 4 + outgoing.message.size();
    }
    // Nothing else is unsent at this point, so the estimate with its overhead for each message
    // gives way to the exact bytes.
    backlog_ = writing_.size();
    ownBacklog_ = writingOwnBytes_;
    if (writing_.empty()) return writeWaiting();
    asio::async_write(stream_, asio::buffer(writing_), [this, self = shared_from_this()](std::error_code error, auto) {
        if (error) return abort();
        // Subtracted rather than set to zero, since `send` may have queued more during the write.
        backlog_ -= writing_.size();
        ownBacklog_ -= std::exchange(writingOwnBytes_, 0);
        writing_ = std::string();
        writeWaiting();
    });
}

void TlsChannel::close() {
    if (aborted_ || std::exchange(closing_, true)) return;
    // Before the handshake is done there is nothing to flush unless messages wait; if some do, the
    // handshake may finish first and send them.
    if (!secured_ && waiting_.empty()) return abort();
    startDeadline();
    writeWaiting();
}

void TlsChannel::abort() {
    if (std::exchange(aborted_, true)) return;
    std::error_code ignored;
    // Closing makes pending reads and writes end with an error; their handlers call `abort` again,
    // and the first line turns them away.
    stream_.lowest_layer().close(ignored);
    deadline_.cancel();
    watch_.cancel();
    // `writing_` is left alone, as a pending write may still point into it.
    waiting_.clear();
    waitingTopics_.clear();
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->onClosed(); });
}

}  // namespace hw
