#include "support/stalling_link.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cerrno>
#include <csignal>

namespace hw {
namespace {

/// Next to nothing is taken in ahead of the game's reading.
constexpr int kReceiveBuffer = 4096;

}  // namespace

StallingLink::StallingLink(const Address& server, const std::string& from) {
    std::signal(SIGPIPE, SIG_IGN);  // the server may close the link while it is written to
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
    const auto socketAddress = [](const std::string& host, int port) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        return address;
    };
    const sockaddr_in local = socketAddress(from, 0), remote = socketAddress(server.host, server.port);
    const bool connected = bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                           connect(socket_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0;
    stream_.reset(BIO_push(BIO_new_ssl(tls_.get(), 1), BIO_new_socket(socket_, BIO_CLOSE)));
    EXPECT_TRUE(connected && BIO_do_handshake(stream_.get()) == 1) << from;
}

void StallingLink::send(const std::string& message) {
    std::string frame;
    for (const int shift : {24, 16, 8, 0}) frame += static_cast<char>(message.size() >> shift);
    frame += message;
    if (BIO_write(stream_.get(), frame.data(), static_cast<int>(frame.size())) <= 0) closed_ = true;
}

Json StallingLink::ask(std::string_view kind, Json::Members body) {
    return ask(BackendRequest{.kind = std::string(kind), .body = Json::object(std::move(body))});
}

Json StallingLink::ask(const BackendRequest& request) {
    const std::int64_t id = ++asked_;
    send(Json::object({{"id", id}, {"kind", request.kind}, {"body", request.body}}).dump());
    Json answer;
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
    if (answer.isNull()) return Json::object({{"errors", "closed"}});
    Json found = answer["body"].isObject() ? answer["body"] : Json::object();
    if (answer.has("errors")) found.set("errors", answer["errors"]);
    return found;
}

bool StallingLink::readUntil(const std::function<bool()>& condition, Clock::duration limit) {
    const auto until = Clock::now() + limit;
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
    errno = 0;
    const int count = BIO_read(stream_.get(), buffer, sizeof buffer);
    if (count <= 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && !BIO_should_retry(stream_.get())) closed_ = true;
        return;
    }
    unread_.append(buffer, count);
    while (unread_.size() >= 4) {
        std::size_t size = 0;
        for (int i = 0; i < 4; ++i) size = size << 8 | static_cast<unsigned char>(unread_[i]);
        if (unread_.size() < 4 + size) break;
        messages_.push_back(unread_.substr(4, size));
        unread_.erase(0, 4 + size);
    }
}

}  // namespace hw
