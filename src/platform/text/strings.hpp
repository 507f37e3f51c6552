#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

/// Splits at every separator and keeps empty pieces: "a//" gives three, "" gives one.
std::vector<std::string> split(std::string_view text, char separator);

/// The values of a range, numbers or texts, with the separator between them.
template <class Range>
std::string join(const Range& values, std::string_view separator) {
    std::string joined;
    bool first = true;
    for (const auto& value : values) {
        if (!first) joined += separator;
        first = false;
        if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(value)>>) {
            joined += std::to_string(value);
        } else {
            joined += value;
        }
    }
    return joined;
}

inline bool containsText(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The text without the blanks and line breaks at its ends.
std::string_view trim(std::string_view text);

// The parsers ignore the locale and blanks at the ends. They give nothing for a text that is not
// wholly one finite number in range.
std::optional<int> parseInt(std::string_view text);
std::optional<long long> parseLong(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

/// The integers of a list such as "1/0/25". A piece that is no integer reads as `fallback`.
std::vector<int> splitInts(std::string_view text, char separator, int fallback = 0);

}  // namespace hw
