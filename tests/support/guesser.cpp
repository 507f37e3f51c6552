#include "support/guesser.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/loopback.hpp"

namespace hw {

Guesser::Guesser(const Address& server, const std::string& from, Refusal refusal) : socket_(connectFrom(from, server)) {
    const timeval patience{.tv_sec = 60, .tv_usec = 0};
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    SSL_set_fd(tls_.get(), socket_);
    opened_ = socket_ >= 0 && SSL_connect(tls_.get()) == 1;
    if (refusal == Refusal::Fails) {
        EXPECT_TRUE(opened_) << from;
    }
}

Guesser::~Guesser() {
    close(socket_);
}

void Guesser::send(const std::string& message) {
    const std::string frame = framed(message);
    SSL_write(tls_.get(), frame.data(), static_cast<int>(frame.size()));
}

Json Guesser::tryPassword(const std::string& userName, const std::string& password) {
    return ask("authenticate", {{"userName", userName}, {"password", password}})["errors"];
}

Json Guesser::ask(std::string_view kind, Json::Members body) {
    if (!opened_) return Json::object({{"errors", "closed"}});
    send(Json::object({{"id", 1}, {"kind", kind}, {"body", Json::object(std::move(body))}}).dump());
    for (std::optional<std::string> message; (message = receive());) {
        const Json answer = Json::parse(*message);
        if (answer["id"] != Json(1)) continue;
        return answerBody(answer);
    }
    return Json::object({{"errors", "closed"}});
}

std::optional<std::string> Guesser::receive() {
    const auto read = [this](std::size_t size) -> std::optional<std::string> {
        std::string bytes(size, 0);
        for (std::size_t done = 0; done < size;) {
            const int count = SSL_read(tls_.get(), bytes.data() + done, static_cast<int>(size - done));
            if (count <= 0) return std::nullopt;
            done += count;
        }
        return bytes;
    };
    const auto length = read(4);
    if (!length) return std::nullopt;
    return read(framedLength(*length));
}

}  // namespace hw
