/*
 * Speaks the server's framed protocol over a blocking TLS connection that reads only when told to.
 * Sending writes straight to the TLS stream; reading goes through readUntil(), which calls
 * readOnce() until its condition holds, the time is up or the link has closed. Messages read while
 * waiting for something else are kept too, and ask() looks for its answer among the new ones. A
 * failed write or read marks the link closed.
 */
#include "support/stalling_link.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <csignal>

#include "support/loopback.hpp"

namespace hw {
namespace {

/// Next to nothing is taken in ahead of the game's reading.
constexpr int kReceiveBuffer = 4096;

}  // namespace

StallingLink::StallingLink(const Address& server, const std::string& from) {
    std::signal(SIGPIPE, SIG_IGN);  // the server may close the link while it is written to
    socket_ = connectFrom(from, server, kReceiveBuffer);
    // The TLS stage, a client because of the 1, sits in front of the socket. BIO_CLOSE gives the
    // socket to this chain, so freeing the stream closes it.
    stream_.reset(BIO_push(BIO_new_ssl(tls_.get(), 1), BIO_new_socket(socket_, BIO_CLOSE)));
    EXPECT_TRUE(socket_ >= 0 && BIO_do_handshake(stream_.get()) == 1) << from;
}

void StallingLink::send(const std::string& message) {
    const std::string frame = framed(message);
    if (BIO_write(stream_.get(), frame.data(), static_cast<int>(frame.size())) <= 0) closed_ = true;
}

void StallingLink::sendInRecordsOf(std::size_t bytes, const std::string& message) {
    const std::string frame = framed(message);
    // Each write starts a TLS record of its own. A message of 6 bytes makes a frame of 10, which
    // in pieces of 4 goes out as 4, 4 and 2.
    for (std::size_t from = 0; from < frame.size() && !closed_; from += bytes) {
        const auto size = static_cast<int>(std::min(bytes, frame.size() - from));
        if (BIO_write(stream_.get(), frame.data() + from, size) <= 0) closed_ = true;
    }
}

int StallingLink::askForNewKeys(int times) {
    SSL* tls = nullptr;
    BIO_get_ssl(stream_.get(), &tls);
    const timeval patience{.tv_sec = 1, .tv_usec = 0};
    setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    int sent = 0;
    // SSL_key_update() only schedules the request and SSL_do_handshake() writes it, so the count
    // rises once both have succeeded.
    for (; sent < times && SSL_key_update(tls, SSL_KEY_UPDATE_REQUESTED) == 1 && SSL_do_handshake(tls) == 1; ++sent) {
    }
    // A zero time means no limit, which makes later writes block again for as long as they need.
    const timeval forever{};
    setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &forever, sizeof forever);
    return sent;
}

std::uint64_t StallingLink::bytesRead() const {
    // Steps past the TLS stage to the socket's own count, which is of encrypted bytes.
    return BIO_number_read(BIO_next(stream_.get()));
}

bool StallingLink::waitUntilCutOff(Clock::duration limit) const {
    // Arriving data is not asked for, so unread messages do not end the wait. poll() reports a
    // reset without being asked.
    pollfd watched{.fd = socket_, .events = POLLRDHUP, .revents = 0};
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
    return poll(&watched, 1, static_cast<int>(milliseconds)) > 0;
}

Json StallingLink::ask(std::string_view kind, Json::Members body) {
    return ask(BackendRequest{.kind = std::string(kind), .body = Json::object(std::move(body))});
}

Json StallingLink::ask(const BackendRequest& request) {
    const std::int64_t id = ++asked_;
    send(Json::object({{"id", id}, {"kind", request.kind}, {"body", request.body}}).dump());
    Json answer;
    // Messages read before the request cannot hold its answer, so the search starts behind them.
    const std::size_t from = messages_.size();
    readUntil(
        [&] {
            for (std::size_t i = from; i < messages_.size(); ++i) {
                const Json message = Json::tryParse(messages_[i]).value_or(Json());
                if (message["id"] == Json(id)) {
                    answer = message;
                    return true;
                }
            }
            return false;
        },
        std::chrono::seconds(30));
    // Thirty seconds without an answer give this result as well, not just a closed link.
    if (answer.isNull()) return Json::object({{"errors", "closed"}});
    return answerBody(answer);
}

bool StallingLink::readUntil(const std::function<bool()>& condition, Clock::duration limit) {
    const auto until = Clock::now() + limit;
    // The condition comes before the check for a closed link, so what arrived just before the end
    // still counts.
    while (!condition()) {
        if (closed_ || Clock::now() >= until) return false;
        readOnce(until);
    }
    return true;
}

void StallingLink::readFor(Clock::duration time) {
    readUntil([] { return false; }, time);
}

void StallingLink::readOnce(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
    const timeval patience{.tv_sec = std::max<long>(left, 0) / 1'000'000,
                           .tv_usec = std::max<long>(left, 0) % 1'000'000 + 1};
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char buffer[16 * 1024];
    // Cleared so that an old EAGAIN is not taken for a timeout of this read. A timeout leaves the
    // link open.
    errno = 0;
    const int count = BIO_read(stream_.get(), buffer, sizeof buffer);
    if (count <= 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && !BIO_should_retry(stream_.get())) closed_ = true;
        return;
    }
    unread_.append(buffer, count);
    // One read may bring several messages or part of one. With a length of 10, nothing is taken
    // until 14 bytes are there; a remainder waits for the next read.
    while (unread_.size() >= 4) {
        const std::size_t size = framedLength(unread_);
        if (unread_.size() < 4 + size) break;
        messages_.push_back(unread_.substr(4, size));
        unread_.erase(0, 4 + size);
    }
}

}  // namespace hw
