/*
 * Lets tests speak to a server below the game's own networking: it puts a message behind its
 * four-byte length, reads such a length back, reduces an answer to its body and opens a connection
 * from a chosen local address.
 */
#include "support/loopback.hpp"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hw {

std::string framed(std::string_view message) {
    std::string frame;
    // The cast keeps the lowest eight bits of each shift, so a message of 300 bytes starts with 0,
    // 0, 1, 44.
    for (const int shift : {24, 16, 8, 0}) frame += static_cast<char>(message.size() >> shift);
    return frame.append(message);
}

std::size_t framedLength(std::string_view header) {
    std::size_t size = 0;
    // Without the cast, a byte of 128 or more would be negative where char is signed, and would
    // set the higher bits of the size.
    for (const char byte : header.substr(0, 4)) size = size << 8 | static_cast<unsigned char>(byte);
    return size;
}

Json answerBody(const Json& answer) {
    Json found = answer["body"].isObject() ? answer["body"] : Json::object();
    if (answer.has("errors")) found.set("errors", answer["errors"]);
    return found;
}

int connectFrom(const std::string& from, const Address& server, int receiveBuffer) {
    const auto socketAddress = [](const std::string& host, int port) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        return address;
    };
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Before connecting, as the window that the server is offered is settled then.
    if (receiveBuffer > 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    // Port 0 leaves the choice of a free local port to the system.
    const sockaddr_in local = socketAddress(from, 0), remote = socketAddress(server.host, server.port);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
        connect(socket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0)
        return socket;
    close(socket);
    return -1;
}

}  // namespace hw
