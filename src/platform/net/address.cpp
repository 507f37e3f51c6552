#include "platform/net/address.hpp"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace hw {

std::optional<Address> Address::parse(std::string_view text) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty() || std::ranges::any_of(host, [](char c) { return c <= ' '; })) return std::nullopt;

    std::uint16_t port = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + colon + 1, last, port);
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
    if (IN6_IS_ADDR_V4MAPPED(&bytes)) return inet_ntop(AF_INET, &bytes.s6_addr[12], text, sizeof text);
    std::fill(std::begin(bytes.s6_addr) + 8, std::end(bytes.s6_addr), 0);
    return std::string(inet_ntop(AF_INET6, &bytes, text, sizeof text)) + "/64";
}

std::string addressNetwork(const std::string& ip) {
    const std::string block = addressBlock(ip);
    in_addr bytes{};
    if (inet_pton(AF_INET, block.c_str(), &bytes) != 1) return block;
    reinterpret_cast<unsigned char*>(&bytes.s_addr)[3] = 0;
    char text[INET_ADDRSTRLEN] = {};
    return std::string(inet_ntop(AF_INET, &bytes, text, sizeof text)) + "/24";
}

}  // namespace hw
