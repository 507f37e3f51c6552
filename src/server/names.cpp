// What a name that other players see may hold.

#include <algorithm>
#include <array>

#include "platform/text/unicode.hpp"
#include "server/composition.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

constexpr std::size_t kLongestName = 64;
/// More marks than this on one letter pile up over the lines around it; no script needs as many.
constexpr int kMostMarksInARow = 4;

struct Range {
    char32_t first;
    char32_t last;
};

/// Characters that draw nothing, or steer how the text around them is drawn: controls, format characters
/// (the bidirectional overrides and isolates among them), line and paragraph separators, the Hangul fillers,
/// variation selectors and the other characters that a renderer ignores, the blank braille cell and the stand-in for an
/// embedded object. Allowed nowhere in a name, and dropped from texts that others see.
constexpr auto kInvisible = std::to_array<Range>({
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0x2800, 0x2800},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFC},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
});

/// Code points with no character behind them: surrogates, private use, and the stretches that are surely
/// unassigned. Only large gaps are listed; a name from a script that is too new for this table is let through
/// rather than a real one refused.
constexpr auto kMeaningless = std::to_array<Range>({
    {0xD800, 0xF8FF},
    {0xD7FC, 0xD7FF},
    {0x2FD6, 0x2FEF},
    {0xA6F8, 0xA6FF},
    {0xFE1A, 0xFE1F},
    {0x10200, 0x1027F},
    {0x103D6, 0x103FF},
    {0x12550, 0x12F8F},
    {0x1FC00, 0x1FFFF},
    {0x2A6E0, 0x2A6FF},
    {0x2FA20, 0x2FFFF},
    {0x323B0, 0xDFFFF},
    {0xF0000, 0x10FFFF},
});

/// May not begin or end a name, where nobody can see it.
constexpr auto kSpaces = std::to_array<Range>({
    {0x0020, 0x0020},
    {0x00A0, 0x00A0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
});

bool within(std::span<const Range> ranges, char32_t character) {
    return std::ranges::any_of(
        ranges, [character](Range range) { return character >= range.first && character <= range.last; });
}

/// The two last code points of every plane, and a block in the Arabic forms, are promised never to be characters.
bool isNoncharacter(char32_t character) {
    return (character & 0xFFFE) == 0xFFFE || (character >= 0xFDD0 && character <= 0xFDEF);
}

bool isDrawn(char32_t character) {
    return !within(kInvisible, character) && !within(kMeaningless, character) && !isNoncharacter(character);
}

bool isShown(char32_t character) {
    return isDrawn(character) && character != '/' && character != ':' && character != '<';
}

/// A mark needs a letter to sit on, and a tower of them covers the names around it.
bool marksSitWell(const std::u32string& characters) {
    if (isCombiningMark(characters.front())) return false;
    int inRow = 0;
    for (const char32_t character : characters) {
        inRow = isCombiningMark(character) ? inRow + 1 : 0;
        if (inRow > kMostMarksInARow) return false;
    }
    return true;
}

}  // namespace

bool isUsableName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName || !isValidUtf8(name)) return false;
    const std::u32string characters = decodeUtf8(name);
    return std::ranges::all_of(characters, isShown) && !within(kSpaces, characters.front()) &&
           !within(kSpaces, characters.back()) && marksSitWell(characters);
}

std::string shownText(std::string_view text) {
    std::u32string kept = decodeUtf8(composed(text));
    std::erase_if(kept, [](char32_t character) { return !isDrawn(character); });
    return encodeUtf8(kept);
}

}  // namespace hw::server
