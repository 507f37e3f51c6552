#pragma once

#include <optional>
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

// Unicode's own rules, from ICU, for names and texts that other players see.

/// The text in Unicode's canonical composition (NFC): a letter typed with its accents apart, or a Hangul syllable
/// typed as its jamo, becomes the one character that stands for both, so two spellings that look the same compare the
/// same. A byte that is not valid UTF-8 becomes a replacement character. A run of more than 30 marks is first broken
/// by a combining grapheme joiner, as in Unicode's stream-safe text format, so that the work grows with the length of
/// the text and not with its square; the text may grow, so check its length again afterwards.
std::string composed(std::string_view text);

/// Whether every character of the name draws, and none steers how the rest is drawn: no control, format,
/// bidirectional or other default-ignorable character, no line separator, private-use, unassigned or noncharacter
/// code point, nor a symbol that draws as blank; no white space at either end; and a mark only after a base, with
/// no more of one category in a row than that category allows. False for the empty text.
bool drawsWhole(std::string_view name);

/// Whether the name holds only characters that Unicode allows in identifiers (the highly restrictive level of
/// Unicode's security mechanisms), digits of one system, and one script, or only the scripts of the game's two
/// languages: Hangul with Han, or Latin with Hangul. Not Latin with Cyrillic, nor with Han or Bopomofo. False if ICU
/// fails.
bool isIdentifier(std::string_view name);

/// What the name looks like, whatever the case of its letters: names with one skeleton are look-alikes, as "Alice"
/// is of "Аlice" with a Cyrillic "А", of "Ａｌｉｃｅ", of "A1ice" and of "ALICE", and "OI" of "이". Unicode's table of
/// confusable characters, on the name, on its capitals and on its small letters. Nothing if ICU fails.
std::optional<std::string> lookAlikeSkeleton(std::string_view name);

/// The text composed, without what draws nothing or steers the rest (controls, bidirectional and other
/// default-ignorable characters but the joiners between letters or emoji that change how they are drawn, private use,
/// unassigned code points, blank symbols), and without the marks beyond what their category allows after one base.
/// Empty when no more than spaces and marks would be left.
std::string visibleText(std::string_view text);

}  // namespace hw
