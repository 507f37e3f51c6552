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
/// A wider block, for what many addresses of one network must share: the first 24 bits of an IPv4 address, and of an
/// IPv6 one its block, as that is already one network.
std::string addressNetwork(const std::string& ip);

}  // namespace hw
