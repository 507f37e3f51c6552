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

}  // namespace hw
