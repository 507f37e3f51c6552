#include "platform/text/number_format.hpp"

#include <charconv>
#include <cmath>

namespace hw {
namespace {

template <class Real>
std::string shortest(Real value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";
    char buffer[400];  // the smallest double has 324 decimals
    return {buffer, std::to_chars(buffer, std::end(buffer), value, std::chars_format::fixed).ptr};
}

void addOne(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0; digits[i] = '0') {
        if (digits[i] == '9') continue;
        ++digits[i];
        return;
    }
    digits.insert(0, "1");
}

template <class Real>
std::string fixed(Real value, size_t decimals) {
    if (!std::isfinite(value)) return shortest(value);
    const std::string written = shortest(std::abs(value));
    const size_t point = written.find('.');
    std::string fraction = point == std::string::npos ? "" : written.substr(point + 1);
    fraction.resize(decimals + 1, '0');

    std::string digits = written.substr(0, point) + fraction.substr(0, decimals);
    if (fraction.back() >= '5') addOne(digits);
    const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    if (decimals > 0) digits.insert(digits.size() - decimals, ".");
    return negative ? "-" + digits : digits;
}

}  // namespace

std::string formatFixed(float value, int decimals) {
    return fixed(value, decimals);
}

std::string formatFixed(double value, int decimals) {
    return fixed(value, decimals);
}

std::string formatShortest(float value) {
    return shortest(value);
}

std::string formatShortest(double value) {
    return shortest(value);
}

std::string groupThousands(std::string digits) {
    const size_t first = digits.find_first_of("0123456789");
    if (first == std::string::npos) return digits;
    // Only the whole part is grouped: "1500.25" gives "1,500.25".
    const size_t end = std::min(digits.find_first_not_of("0123456789", first), digits.size());
    for (size_t at = end; at > first + 3;) digits.insert(at -= 3, ",");
    return digits;
}

}  // namespace hw
