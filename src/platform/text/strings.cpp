#include "platform/text/strings.hpp"

#include <charconv>
#include <cmath>

namespace hw {
namespace {

template <class Number>
std::optional<Number> parse(std::string_view text) {
    text = trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const size_t end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<int> parseInt(std::string_view text) {
    return parse<int>(text);
}

std::optional<long long> parseLong(std::string_view text) {
    return parse<long long>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parse<float>(text);
}

std::vector<int> splitInts(std::string_view text, char separator, int fallback) {
    std::vector<int> values;
    for (const std::string& piece : split(text, separator)) values.push_back(parseInt(piece).value_or(fallback));
    return values;
}

}  // namespace hw
