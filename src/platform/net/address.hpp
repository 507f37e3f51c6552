#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hw {

struct Address {
    std::string host;
    int port = 0;

    /// Reads "HOST:PORT"; an IPv6 host stands in brackets.
    static std::optional<Address> parse(std::string_view text);
    std::string text() const;
};

/// What a server counts a stranger's links by: all of an IPv4 address, and the first 64 bits of an IPv6 one, which
/// is what one home or one host is given. An address that is no IP address stands for itself.
std::string addressBlock(const std::string& ip);
/// How many leading bits of an address name its network: what one provider or one hosting site hands out together,
/// and what a crowd of addresses has in common. The server's settings give them.
struct NetworkBits {
    int ipv4 = 0;
    int ipv6 = 0;
};

/// A wider block, for what many addresses of one network must share, such as "192.0.2.0/24" or "2001:db8:1::/48".
/// An address that is no IP address stands for itself.
std::string addressNetwork(const std::string& ip, NetworkBits bits);

}  // namespace hw
