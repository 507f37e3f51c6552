#include "support/guesser.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hw {

Guesser::Guesser(const Address& server, const std::string& from, Refusal refusal)
    : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    const auto socketAddress = [](const std::string& host, int port) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        return address;
    };
    const sockaddr_in local = socketAddress(from, 0), remote = socketAddress(server.host, server.port);
    const timeval patience{.tv_sec = 60, .tv_usec = 0};
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const bool connected = bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                           connect(socket_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0;
    SSL_set_fd(tls_.get(), socket_);
    opened_ = connected && SSL_connect(tls_.get()) == 1;
    if (refusal == Refusal::Fails) {
        EXPECT_TRUE(opened_) << from;
    }
}

Guesser::~Guesser() {
    close(socket_);
}

void Guesser::send(const std::string& message) {
    std::string frame;
    for (const int shift : {24, 16, 8, 0}) frame += static_cast<char>(message.size() >> shift);
    frame += message;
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
        Json found = answer["body"].isObject() ? answer["body"] : Json::object();
        if (answer.has("errors")) found.set("errors", answer["errors"]);
        return found;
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
    std::size_t size = 0;
    for (const char byte : *length) size = size << 8 | static_cast<unsigned char>(byte);
    return read(size);
}

}  // namespace hw
