/*
 * Asks the Linux kernel for a socket's TCP counters and adds up what was written: 1000 bytes
 * acknowledged and 200 outstanding make 1200.
 */
#include "platform/net/socket_counts.hpp"

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstddef>

namespace hw {

std::optional<SocketCounts> socketCounts(int socket) {
    tcp_info info{};
    socklen_t size = sizeof info;
    int unacknowledged = 0;
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 || ioctl(socket, SIOCOUTQ, &unacknowledged) != 0)
        return std::nullopt;
    // A kernel with a shorter structure leaves this counter unfilled, and its zero would pass for
    // a real count.
    if (size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked) return std::nullopt;
    return SocketCounts{.written = info.tcpi_bytes_acked + static_cast<std::uint64_t>(unacknowledged),
                        .acknowledged = info.tcpi_bytes_acked};
}

}  // namespace hw
