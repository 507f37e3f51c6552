#pragma once

#include <concepts>
#include <string>

namespace hw {

// All formats ignore the locale, round the number as it is written (2.675f gives "2.68") with halves
// away from zero, and never show "-0".

/// A fixed number of decimals: the formats "F0", "F1" and "F2".
std::string formatFixed(float value, int decimals);
std::string formatFixed(double value, int decimals);

/// The fewest digits that read back as the same number, with no exponent: "10", "0.1".
std::string formatShortest(float value);
std::string formatShortest(double value);

/// Puts thousands commas into the whole part of the first number in a text.
std::string groupThousands(std::string digits);

/// A whole number with thousands commas: "1,234", "0".
template <class Number>
std::string formatThousands(Number value) {
    if constexpr (std::integral<Number>) {
        return groupThousands(std::to_string(value));
    } else {
        return groupThousands(formatFixed(value, 0));
    }
}

/// The pattern "#,###": as formatThousands, but zero gives an empty text.
template <class Number>
std::string formatThousandsOrEmpty(Number value) {
    const std::string text = formatThousands(value);
    return text == "0" ? std::string() : text;
}

}  // namespace hw
