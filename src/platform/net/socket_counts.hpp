#pragma once

// Private to the TLS transports. Apart from them, as the system's own TCP header cannot meet Asio's.

#include <cstdint>
#include <optional>

namespace hw {

/// Of the bytes written to a connected TCP socket since it connected, how many the system has taken in (sent or
/// waiting to be) and how many of those the other side's system has acknowledged; nothing for a socket that is not one.
struct SocketCounts {
    std::uint64_t written = 0;
    std::uint64_t acknowledged = 0;
};
std::optional<SocketCounts> socketCounts(int socket);

}  // namespace hw
