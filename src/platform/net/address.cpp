/*
 * Converts between `host:port` text and an Address, and reduces IP addresses to the network that
 * they belong to, so that neighbours give equal strings. An IPv4 address wrapped in IPv6 is
 * treated as plain IPv4, and text that is no IP address comes back from the two network functions
 * unchanged.
 */
#include "platform/net/address.hpp"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace hw {

std::optional<Address> Address::parse(std::string_view text) {
    // The last colon separates the port, since an IPv6 host has colons of its own; its brackets
    // are taken off here and put back by `text`.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty() || std::ranges::any_of(host, [](char c) { return c <= ' '; })) return std::nullopt;

    std::uint16_t port = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + colon + 1, last, port);
    // An empty port, one above 65535 and one with trailing characters all fail here; 0 passes.
    if (error != std::errc() || end != last) return std::nullopt;
    return Address{std::string(host), port};
}

std::string Address::text() const {
    return host.find(':') == std::string::npos ? fmt::format("{}:{}", host, port) : fmt::format("[{}]:{}", host, port);
}

}  // namespace hw

namespace hw {

std::string addressBlock(const std::string& ip) {
    in6_addr bytes{};
    if (inet_pton(AF_INET6, ip.c_str(), &bytes) != 1) return ip;
    char text[INET6_ADDRSTRLEN] = {};
    // The wrapped IPv4 address sits in the last four of the 16 bytes.
    if (IN6_IS_ADDR_V4MAPPED(&bytes)) return inet_ntop(AF_INET, &bytes.s6_addr[12], text, sizeof text);
    // Clears the lower 8 bytes, so every host of one /64 yields the same text.
    std::fill(std::begin(bytes.s6_addr) + 8, std::end(bytes.s6_addr), 0);
    return std::string(inet_ntop(AF_INET6, &bytes, text, sizeof text)) + "/64";
}

namespace {

/// Keeps the first `bits` of the address and clears the rest.
void keepLeading(unsigned char* bytes, int size, int bits) {
    for (int i = 0; i < size; ++i) {
        // For 20 bits the bytes keep 8, 8, 4 and then 0 bits. With 4 kept, 0xff00 >> 4 is 0xff0,
        // and the cast leaves the mask 0xf0.
        const int kept = std::clamp(bits - 8 * i, 0, 8);
        bytes[i] &= static_cast<unsigned char>(0xff00 >> kept);
    }
}

}  // namespace

std::string addressNetwork(const std::string& ip, NetworkBits bits) {
    char text[INET6_ADDRSTRLEN] = {};
    in6_addr wide{};
    in_addr narrow{};
    if (inet_pton(AF_INET6, ip.c_str(), &wide) == 1 && !IN6_IS_ADDR_V4MAPPED(&wide)) {
        keepLeading(wide.s6_addr, sizeof wide.s6_addr, bits.ipv6);
        return fmt::format("{}/{}", inet_ntop(AF_INET6, &wide, text, sizeof text), bits.ipv6);
    }
    // `addressBlock` unwraps a mapped address to its dotted form and passes plain IPv4 through, so
    // both take this path.
    if (inet_pton(AF_INET, addressBlock(ip).c_str(), &narrow) != 1) return ip;
    keepLeading(reinterpret_cast<unsigned char*>(&narrow.s_addr), sizeof narrow.s_addr, bits.ipv4);
    return fmt::format("{}/{}", inet_ntop(AF_INET, &narrow, text, sizeof text), bits.ipv4);
}

}  // namespace hw
