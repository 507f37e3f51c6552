#pragma once

#include <string>
#include <string_view>

namespace hw {

// Texts are kept in UTF-8. A byte that is not valid UTF-8 counts as one replacement character.

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);
bool isValidUtf8(std::string_view text);

/// The length as the game's rules count it: in UTF-16 units, so a Hangul syllable is 1 and an emoji 2.
int utf16Length(std::string_view text);

/// The longest start of the text that has at most `length` UTF-16 units; no character is cut in two.
std::string_view utf16Prefix(std::string_view text, int length);

constexpr bool isHangulSyllable(char32_t character) {
    return character >= U'가' && character <= U'힣';
}

constexpr bool isAsciiLetter(char32_t character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

constexpr bool isAsciiDigit(char32_t character) {
    return character >= '0' && character <= '9';
}

/// Whether the text holds only Latin letters, digits and Hangul syllables. An empty text does.
bool hasOnlyLettersAndDigits(std::string_view text);

}  // namespace hw
