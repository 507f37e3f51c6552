#include "platform/net/tls_channel.hpp"

#include <netinet/tcp.h>

#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

namespace hw {
namespace {

constexpr std::chrono::seconds kDeadline{8};
constexpr int kSilenceSeconds = 15;

/// What a waiting message costs, so that many tiny ones count too.
std::size_t weight(const std::string& message) {
    return message.size() + sizeof message;
}

}  // namespace

TlsChannel::TlsChannel(asio::ip::tcp::socket socket, asio::ssl::context& tls, std::size_t longestMessage)
    : stream_(std::move(socket), tls), deadline_(stream_.get_executor()), longestMessage_(longestMessage) {}

void TlsChannel::startDeadline() {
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
        if (error || aborted_ || !onSecured()) return abort();
        secured_ = true;
        if (!closing_) deadline_.cancel();
        readLength();
        writeWaiting();
    });
}

void TlsChannel::readLength() {
    asio::async_read(stream_, asio::buffer(length_), [this, self = shared_from_this()](std::error_code error, auto) {
        std::size_t length = 0;
        for (const unsigned char byte : length_) length = length << 8 | byte;
        if (error || length == 0 || length > longestMessage_) return abort();
        readMessage(length);
    });
}

void TlsChannel::readMessage(std::size_t length) {
    reading_.resize(length);
    asio::async_read(stream_, asio::buffer(reading_), [this, self = shared_from_this()](std::error_code error, auto) {
        if (error || aborted_) return abort();
        if (!closing_) onMessage(std::exchange(reading_, {}));
        readLength();
    });
}

void TlsChannel::send(std::string message, std::uint32_t topic) {
    if (closing_ || aborted_) return;
    if (topic != 0) {
        if (const auto old = std::ranges::find(waiting_, topic, &Outgoing::topic); old != waiting_.end()) {
            backlog_ -= weight(old->message);
            waiting_.erase(old);
        }
    }
    backlog_ += weight(message);
    if (backlog_ > kLargestBacklog) return abort();
    waiting_.push_back({std::move(message), topic});
    writeWaiting();
}

void TlsChannel::writeWaiting() {
    if (!secured_ || aborted_ || !writing_.empty()) return;
    if (waiting_.empty()) {
        // Only our half is shut: closing with answers unread would reset the connection and lose what we sent.
        std::error_code ignored;
        if (closing_) stream_.lowest_layer().shutdown(asio::socket_base::shutdown_send, ignored);
        return;
    }
    for (const Outgoing& outgoing : std::exchange(waiting_, {})) {
        for (const int shift : {24, 16, 8, 0}) writing_ += static_cast<char>(outgoing.message.size() >> shift);
        writing_ += outgoing.message;
    }
    backlog_ = 0;
    asio::async_write(stream_, asio::buffer(writing_), [this, self = shared_from_this()](std::error_code error, auto) {
        if (error) return abort();
        writing_ = std::string();
        writeWaiting();
    });
}

void TlsChannel::close() {
    if (aborted_ || std::exchange(closing_, true)) return;
    if (!secured_ && waiting_.empty()) return abort();
    startDeadline();
    writeWaiting();
}

void TlsChannel::abort() {
    if (std::exchange(aborted_, true)) return;
    std::error_code ignored;
    stream_.lowest_layer().close(ignored);
    deadline_.cancel();
    waiting_.clear();
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->onClosed(); });
}

}  // namespace hw
