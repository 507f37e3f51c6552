#include "platform/text/unicode.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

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

namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

/// Symbols that draw nothing, though Unicode gives them no property that says so: the blank braille cell, the
/// null notehead and the stand-in for an embedded object that is not there.
constexpr char32_t kBlankSymbols[] = {0x2800, 0x1D159, 0xFFFC};

/// How many marks of one category may follow a base in a row. Nonspacing marks stack over and under the letter
/// (Vietnamese needs two, pointed Hebrew and Tibetan four); spacing marks stand beside it (Myanmar needs three); an
/// enclosing mark rings it. More pile up over the lines around them.
int mostMarksInARow(char32_t character) {
    switch (u_charType(static_cast<UChar32>(character))) {
        case U_NON_SPACING_MARK: return 4;
        case U_COMBINING_SPACING_MARK: return 3;
        case U_ENCLOSING_MARK: return 1;
        default: return 0;
    }
}

bool isMark(char32_t character) {
    return (U_GET_GC_MASK(static_cast<UChar32>(character)) & U_GC_M_MASK) != 0;
}

bool isLetter(char32_t character) {
    return (U_GET_GC_MASK(static_cast<UChar32>(character)) & U_GC_L_MASK) != 0;
}

bool isEmoji(char32_t character) {
    const auto c = static_cast<UChar32>(character);
    return u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) || u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER);
}

bool isSpace(char32_t character) {
    return u_hasBinaryProperty(static_cast<UChar32>(character), UCHAR_WHITE_SPACE);
}

bool isJoiner(char32_t character) {
    return character == kZeroWidthJoiner || character == kZeroWidthNonJoiner;
}

/// Draws nothing, or steers how the text around it is drawn.
bool drawsNothing(char32_t character) {
    const auto c = static_cast<UChar32>(character);
    constexpr std::uint32_t kSteering =
        U_GC_CC_MASK | U_GC_CF_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK | U_GC_CO_MASK | U_GC_CS_MASK | U_GC_CN_MASK;
    return (U_GET_GC_MASK(c) & kSteering) != 0 || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) || u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT) ||
           std::ranges::count(kBlankSymbols, character) > 0;
}

/// Keeps each mark that its category allows after the base before it, in place; drops the rest.
std::u32string capMarks(std::u32string_view characters) {
    std::u32string kept;
    std::u32string run;  // the marks kept since the last base
    for (const char32_t character : characters) {
        if (!isMark(character)) {
            run.clear();
        } else if (std::ranges::count_if(run, [&](char32_t each) {
                       return u_charType(each) == u_charType(character);
                   }) >= mostMarksInARow(character)) {
            continue;
        } else {
            run += character;
        }
        kept += character;
    }
    return kept;
}

bool onlySpacesAndMarks(std::u32string_view characters) {
    return std::ranges::all_of(characters, [](char32_t c) { return isSpace(c) || isMark(c) || isJoiner(c); });
}

const icu::Normalizer2& normalizer(const icu::Normalizer2* (*instance)(UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* made = instance(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Unicode composition: ") + u_errorName(status));
    return *made;
}

const icu::Normalizer2& composition() {
    return normalizer(icu::Normalizer2::getNFCInstance);
}

/// Also writes each character that is another's variant (fullwidth, mathematical, a ligature) as that one.
const icu::Normalizer2& compatibilityComposition() {
    return normalizer(icu::Normalizer2::getNFKCInstance);
}

/// Each character taken apart as far as compatibility allows; what the stream-safe format counts in.
const icu::Normalizer2& compatibilityDecomposition() {
    return normalizer(icu::Normalizer2::getNFKDInstance);
}

/// The combining grapheme joiner, which draws nothing and breaks a run of marks without changing how it reads.
constexpr char32_t kGraphemeJoiner = 0x034F;
/// The most marks that may follow one another before composition, as the stream-safe text format of Unicode's
/// normalization annex has it. Composition puts the marks of a run in order one by one, so its time grows with the
/// square of a run; with this cap it grows with the length of the text.
constexpr int kMostNonStartersInARow = 30;
/// Below this no character takes apart into a mark.
constexpr char32_t kFirstWithMarks = 0xA0;

/// How many marks (characters that do not start a cluster) a character takes apart into at each end, and whether
/// it is nothing else.
struct NonStarters {
    int leading = 0;
    int trailing = 0;
    bool only = false;
};

NonStarters nonStartersOf(UChar32 character) {
    if (character < static_cast<UChar32>(kFirstWithMarks)) return {};
    const icu::Normalizer2& apart = compatibilityDecomposition();
    icu::UnicodeString parts;
    if (!apart.getDecomposition(character, parts)) parts = icu::UnicodeString(character);
    NonStarters marks;
    int count = 0;
    bool started = false;
    for (int32_t i = 0; i < parts.length(); i = parts.moveIndex32(i, 1), ++count) {
        const bool mark = apart.getCombiningClass(parts.char32At(i)) != 0;
        if (!mark) started = true;
        if (!started) ++marks.leading;
        marks.trailing = mark ? marks.trailing + 1 : 0;
    }
    marks.only = marks.leading == count;
    return marks;
}

/// The text in the stream-safe format: a combining grapheme joiner after each run of 30 marks. Each byte that is not
/// valid UTF-8 becomes a replacement character.
icu::UnicodeString streamSafe(std::string_view text) {
    icu::UnicodeString safe;
    int run = 0;
    while (!text.empty()) {
        const Decoded next = decodeFirst(text);
        text.remove_prefix(next.size);
        const auto character = static_cast<UChar32>(next.character);
        const NonStarters marks = nonStartersOf(character);
        if (run + marks.leading > kMostNonStartersInARow) {
            safe.append(static_cast<UChar32>(kGraphemeJoiner));
            run = 0;
        }
        safe.append(character);
        run = marks.only ? run + marks.leading : marks.trailing;
    }
    return safe;
}

/// Set up once; ICU allows checks from many threads on one checker that nobody changes.
class SpoofChecker {
public:
    SpoofChecker() {
        UErrorCode status = U_ZERO_ERROR;
        checker_.reset(uspoof_open(&status));
        uspoof_setChecks(checker_.get(),
                         USPOOF_RESTRICTION_LEVEL | USPOOF_CHAR_LIMIT | USPOOF_INVISIBLE | USPOOF_MIXED_NUMBERS,
                         &status);
        uspoof_setRestrictionLevel(checker_.get(), USPOOF_HIGHLY_RESTRICTIVE);
        uspoof_setAllowedChars(checker_.get(), uspoof_getRecommendedSet(&status), &status);
        if (U_FAILURE(status)) throw std::runtime_error(std::string("Unicode spoof checker: ") + u_errorName(status));
    }

    bool passes(std::string_view text) const {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t failed =
            uspoof_check2UTF8(checker_.get(), text.data(), static_cast<int32_t>(text.size()), nullptr, &status);
        return U_SUCCESS(status) && failed == 0;
    }

    /// The table of confusables leaves most variant forms to compatibility composition, which goes first.
    std::optional<icu::UnicodeString> skeleton(const icu::UnicodeString& text) const {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString plain = compatibilityComposition().normalize(text, status);
        icu::UnicodeString skeleton;
        uspoof_getSkeletonUnicodeString(checker_.get(), 0, plain, skeleton, &status);
        if (U_FAILURE(status)) return std::nullopt;
        return skeleton;
    }

private:
    struct Closer {
        void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
    };
    std::unique_ptr<USpoofChecker, Closer> checker_;
};

const SpoofChecker& spoofChecker() {
    static const SpoofChecker made;
    return made;
}

/// The scripts that a name may mix, as the players of the game's two languages write them: Korean with Han or with
/// Latin. Latin beside Han or Bopomofo mixes in a stroke that stands for a Latin letter, as "丨" in "Ky丨e" does.
constexpr UScriptCode kMixableScripts[][2] = {{USCRIPT_LATIN, USCRIPT_HANGUL}, {USCRIPT_HANGUL, USCRIPT_HAN}};
/// More than any character's list of scripts holds.
constexpr int kMostScriptsOfACharacter = 64;

/// The scripts that write the character, or none when every script may use it (digits, punctuation, marks that
/// take the script of their base).
std::vector<UScriptCode> scriptsOf(char32_t character, UErrorCode& status) {
    UScriptCode scripts[kMostScriptsOfACharacter];
    const int32_t count =
        uscript_getScriptExtensions(static_cast<UChar32>(character), scripts, kMostScriptsOfACharacter, &status);
    if (U_FAILURE(status)) return {};
    if (count == 1 && (scripts[0] == USCRIPT_COMMON || scripts[0] == USCRIPT_INHERITED)) return {};
    return {scripts, scripts + count};
}

/// Whether the name is of one script, or mixes only scripts of one line of `kMixableScripts`.
bool mixesOnlyTheGamesScripts(std::string_view name) {
    std::vector<std::vector<UScriptCode>> characters;
    for (const char32_t character : decodeUtf8(name)) {
        UErrorCode status = U_ZERO_ERROR;
        std::vector<UScriptCode> scripts = scriptsOf(character, status);
        if (U_FAILURE(status)) return false;
        if (!scripts.empty()) characters.push_back(std::move(scripts));
    }
    const auto allWrittenIn = [&](std::span<const UScriptCode> allowed) {
        return std::ranges::all_of(characters, [&](const std::vector<UScriptCode>& scripts) {
            return std::ranges::any_of(scripts,
                                       [&](UScriptCode each) { return std::ranges::count(allowed, each) > 0; });
        });
    };
    const bool oneScript = characters.empty() || std::ranges::any_of(characters.front(), [&](UScriptCode script) {
                               return allWrittenIn(std::span(&script, 1));
                           });
    return oneScript || std::ranges::any_of(kMixableScripts, allWrittenIn);
}

/// Letters of the game's two languages that look alike, though Unicode's table of confusables has no entry for them:
/// the syllable "이" is drawn as "OI". The skeleton has taken it apart into its initial and a stroke of Han.
constexpr std::pair<char16_t, char16_t> kLatinLookAlikes[] = {{u'\u110B', u'O'}, {u'\u4E28', u'l'}};

icu::UnicodeString withLatinLookAlikes(icu::UnicodeString text) {
    for (const auto& [from, to] : kLatinLookAlikes)
        text.findAndReplace(icu::UnicodeString(from), icu::UnicodeString(to));
    return text;
}

}  // namespace

std::string composed(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString made = composition().normalize(streamSafe(text), status);
    std::string out;
    return U_SUCCESS(status) ? made.toUTF8String(out) : std::string(text);
}

bool drawsWhole(std::string_view name) {
    const std::u32string characters = decodeUtf8(name);
    return !characters.empty() && !isMark(characters.front()) && !isSpace(characters.front()) &&
           !isSpace(characters.back()) && std::ranges::none_of(characters, drawsNothing) &&
           capMarks(characters) == characters;
}

bool isIdentifier(std::string_view name) {
    return spoofChecker().passes(name) && mixesOnlyTheGamesScripts(name);
}

std::optional<std::string> lookAlikeSkeleton(std::string_view name) {
    const SpoofChecker& checker = spoofChecker();
    // The table tells a capital "I" for an "l" and an "m" for "rn", but of its own letters only; through the
    // capitals and back to small letters, a name is its own look-alike in any case.
    std::optional<icu::UnicodeString> looks = checker.skeleton(streamSafe(name));
    if (looks) looks = checker.skeleton(looks->toUpper(icu::Locale::getRoot()));
    if (looks) looks = checker.skeleton(withLatinLookAlikes(*looks).foldCase());
    if (!looks) return std::nullopt;
    std::string out;
    return looks->toUTF8String(out);
}

std::string visibleText(std::string_view text) {
    std::u32string characters = decodeUtf8(composed(text));
    std::erase_if(characters, [](char32_t c) { return drawsNothing(c) && !isJoiner(c); });

    // A joiner changes how the letters or emoji on both sides of it are drawn; anywhere else it is hidden.
    std::u32string kept;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t character = characters[i];
        if (isJoiner(character)) {
            const bool afterBase =
                !kept.empty() && (isLetter(kept.back()) || isMark(kept.back()) || isEmoji(kept.back()));
            const bool beforeBase =
                i + 1 < characters.size() && (isLetter(characters[i + 1]) || isEmoji(characters[i + 1]));
            if (!afterBase || !beforeBase) continue;
        }
        kept += character;
    }
    kept = capMarks(kept);
    return onlySpacesAndMarks(kept) ? std::string() : encodeUtf8(kept);
}

}  // namespace hw
