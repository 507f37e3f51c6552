#include "platform/text/unicode.hpp"

#include <algorithm>

namespace hw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
/// The first character that needs 1, 2, 3 and 4 bytes.
constexpr char32_t kFirstOfSize[] = {0, 0x80, 0x800, 0x10000};

struct Decoded {
    char32_t character = kReplacement;
    size_t size = 1;
    bool valid = false;
};

Decoded decodeFirst(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return {lead, 1, true};
    const size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC0 || lead >= 0xF8 || size > text.size()) return {};

    char32_t character = lead & (0x7F >> size);
    for (size_t i = 1; i < size; ++i) {
        if ((text[i] & 0xC0) != 0x80) return {};
        character = character << 6 | (text[i] & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kFirstOfSize[size - 1] || character > kLastCharacter || surrogate) return {};
    return {character, size, true};
}

int utf16Units(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const Decoded first = decodeFirst(text);
        characters += first.character;
        text.remove_prefix(first.size);
    }
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    constexpr unsigned kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t character : characters) {
        int following = 3;
        while (character < kFirstOfSize[following]) --following;
        text += static_cast<char>(kLeadMarks[following] | character >> 6 * following);
        while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
    }
    return text;
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const Decoded first = decodeFirst(text);
        if (!first.valid) return false;
        text.remove_prefix(first.size);
    }
    return true;
}

int utf16Length(std::string_view text) {
    int length = 0;
    for (const char32_t character : decodeUtf8(text)) length += utf16Units(character);
    return length;
}

std::string_view utf16Prefix(std::string_view text, int length) {
    size_t end = 0;
    while (end < text.size()) {
        const Decoded next = decodeFirst(text.substr(end));
        length -= utf16Units(next.character);
        if (length < 0) break;
        end += next.size;
    }
    return text.substr(0, end);
}

bool hasOnlyLettersAndDigits(std::string_view text) {
    return std::ranges::all_of(decodeUtf8(text),
                               [](char32_t c) { return isAsciiLetter(c) || isAsciiDigit(c) || isHangulSyllable(c); });
}

}  // namespace hw
