/*
 * Brings text to one composed spelling, so that a name typed with separate accents equals the same
 * name typed with ready-made letters. `composed` takes the letters apart, sorts the marks that
 * follow each letter, then joins them again from left to right. Accented letters go both ways
 * through tables built from `kAccents`, while Hangul is joined by arithmetic and never taken
 * apart. `isCombiningMark` is a separate test with its own, wider ranges.
 */
#include "server/composition.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "platform/text/unicode.hpp"

namespace hw::server {
namespace {

/// The letters that an accent joins with, and what each becomes: `bases[i]` with `accent` is `letters[i]`.
struct Accent {
    char32_t accent;
    std::u32string_view bases;
    // Must be as long as `bases` and in the same order: the tables read it at each position of
    // `bases`, so a shorter one would be read past its end.
    std::u32string_view letters;
};

// Every such pair in Latin, monotonic Greek and Cyrillic whose joined letter is the usual way to write it.
constexpr Accent kAccents[] = {
    {0x0300, U"AEIOUaeiouÜüNnĒēŌōWwÂâĂăÊêÔôƠơƯưYyЕИеи", U"ÀÈÌÒÙàèìòùǛǜǸǹḔḕṐṑẀẁẦầẰằỀềỒồỜờỪừỲỳЀЍѐѝ"},
    {0x0301, U"AEIOUYaeiouyCcLlNnRrSsZzÜüGgÅåÆæØøÇçĒēÏïKkMmÕõŌōPpŨũWwÂâĂăÊêÔôƠơƯư¨ΑΕΗΙΟΥΩϊαεηιϋουωϒГКгк",
     U"ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹźǗǘǴǵǺǻǼǽǾǿḈḉḖḗḮḯḰḱḾḿṌṍṒṓṔṕṸṹẂẃẤấẮắẾếỐốỚớỨứ΅ΆΈΉΊΌΎΏΐάέήίΰόύώϓЃЌѓќ"},
    {0x0302, U"AEIOUaeiouCcGgHhJjSsWwYyZzẠạẸẹỌọ", U"ÂÊÎÔÛâêîôûĈĉĜĝĤĥĴĵŜŝŴŵŶŷẐẑẬậỆệỘộ"},
    {0x0303, U"ANOanoIiUuVvÂâĂăEeÊêÔôƠơƯưYy", U"ÃÑÕãñõĨĩŨũṼṽẪẫẴẵẼẽỄễỖỗỠỡỮữỸỹ"},
    {0x0304, U"AaEeIiOoUuÜüÄäȦȧÆæǪǫÖöÕõȮȯYyGgḶḷṚṛИиУу", U"ĀāĒēĪīŌōŪūǕǖǞǟǠǡǢǣǬǭȪȫȬȭȰȱȲȳḠḡḸḹṜṝӢӣӮӯ"},
    {0x0306, U"AaEeGgIiOoUuȨȩẠạУИиуЖжАаЕе", U"ĂăĔĕĞğĬĭŎŏŬŭḜḝẶặЎЙйўӁӂӐӑӖӗ"},
    {0x0307, U"CcEeGgIZzAaOoBbDdFfHhMmNnPpRrSsŚśŠšṢṣTtWwXxYyſ", U"ĊċĖėĠġİŻżȦȧȮȯḂḃḊḋḞḟḢḣṀṁṄṅṖṗṘṙṠṡṤṥṦṧṨṩṪṫẆẇẊẋẎẏẛ"},
    {0x0308, U"AEIOUaeiouyYHhÕõŪūWwXxtΙΥιυϒЕІеіАаӘәЖжЗзИиОоӨөЭэУуЧчЫы",
     U"ÄËÏÖÜäëïöüÿŸḦḧṎṏṺṻẄẅẌẍẗΪΫϊϋϔЁЇёїӒӓӚӛӜӝӞӟӤӥӦӧӪӫӬӭӰӱӴӵӸӹ"},
    {0x0309, U"AaÂâĂăEeÊêIiOoÔôƠơUuƯưYy", U"ẢảẨẩẲẳẺẻỂểỈỉỎỏỔổỞởỦủỬửỶỷ"},
    {0x030A, U"AaUuwy", U"ÅåŮůẘẙ"},
    {0x030B, U"OoUuУу", U"ŐőŰűӲӳ"},
    {0x030C, U"CcDdEeLlNnRrSsTtZzAaIiOoUuÜüGgKkƷʒjHh", U"ČčĎďĚěĽľŇňŘřŠšŤťŽžǍǎǏǐǑǒǓǔǙǚǦǧǨǩǮǯǰȞȟ"},
    {0x030F, U"AaEeIiOoRrUuѴѵ", U"ȀȁȄȅȈȉȌȍȐȑȔȕѶѷ"},
    {0x0311, U"AaEeIiOoRrUu", U"ȂȃȆȇȊȋȎȏȒȓȖȗ"},
    {0x031B, U"OoUu", U"ƠơƯư"},
    {0x0323, U"BbDdHhKkLlMmNnRrSsTtVvWwZzAaEeIiOoƠơUuƯưYy", U"ḄḅḌḍḤḥḲḳḶḷṂṃṆṇṚṛṢṣṬṭṾṿẈẉẒẓẠạẸẹỊịỌọỢợỤụỰựỴỵ"},
    {0x0324, U"Uu", U"Ṳṳ"},
    {0x0325, U"Aa", U"Ḁḁ"},
    {0x0326, U"SsTt", U"ȘșȚț"},
    {0x0327, U"CcGgKkLlNnRrSsTtEeDdHh", U"ÇçĢģĶķĻļŅņŖŗŞşŢţȨȩḐḑḨḩ"},
    {0x0328, U"AaEeIiUuOo", U"ĄąĘęĮįŲųǪǫ"},
    {0x032D, U"DdEeLlNnTtUu", U"ḒḓḘḙḼḽṊṋṰṱṶṷ"},
    {0x032E, U"Hh", U"Ḫḫ"},
    {0x0330, U"EeIiUu", U"ḚḛḬḭṴṵ"},
    {0x0331, U"BbDdKkLlNnRrTtZzh", U"ḆḇḎḏḴḵḺḻṈṉṞṟṮṯẔẕẖ"},
};

// Both ends belong to the range. `kMarks` is used for its bounds alone, so the zeros there say
// nothing about order.
struct Range {
    char32_t first;
    char32_t last;
    int order;  ///< marks of a lower order come first; 0 is a letter, which no mark crosses
};

/// The canonical order of the common accents.
constexpr Range kAccentOrders[] = {
    {0x0300, 0x0314, 230}, {0x0315, 0x0315, 232}, {0x0316, 0x0319, 220}, {0x031A, 0x031A, 232}, {0x031B, 0x031B, 216},
    {0x031C, 0x0320, 220}, {0x0321, 0x0322, 202}, {0x0323, 0x0326, 220}, {0x0327, 0x0328, 202}, {0x0329, 0x0333, 220},
    {0x0334, 0x0338, 1},   {0x0339, 0x033C, 220}, {0x033D, 0x0344, 230}, {0x0345, 0x0345, 240}, {0x0346, 0x0346, 230},
    {0x0347, 0x0349, 220}, {0x034A, 0x034C, 230}, {0x034D, 0x034E, 220}, {0x0350, 0x0352, 230}, {0x0353, 0x0356, 220},
    {0x0357, 0x0357, 230}, {0x0358, 0x0358, 232}, {0x0359, 0x035A, 220}, {0x035B, 0x035B, 230}, {0x035C, 0x035C, 233},
    {0x035D, 0x035E, 234}, {0x035F, 0x035F, 233}, {0x0360, 0x0361, 234}, {0x0362, 0x0362, 233}, {0x0363, 0x036F, 230},
};

/// The marks of the scripts that players are likely to write in. A mark outside them counts as a letter.
constexpr Range kMarks[] = {
    {0x0300, 0x036F, 0}, {0x0483, 0x0489, 0}, {0x0591, 0x05BD, 0}, {0x05BF, 0x05BF, 0}, {0x05C1, 0x05C2, 0},
    {0x05C4, 0x05C5, 0}, {0x05C7, 0x05C7, 0}, {0x0610, 0x061A, 0}, {0x064B, 0x065F, 0}, {0x0670, 0x0670, 0},
    {0x06D6, 0x06DC, 0}, {0x06DF, 0x06E4, 0}, {0x06E7, 0x06E8, 0}, {0x06EA, 0x06ED, 0}, {0x0E31, 0x0E31, 0},
    {0x0E34, 0x0E3A, 0}, {0x0E47, 0x0E4E, 0}, {0x1AB0, 0x1AFF, 0}, {0x1DC0, 0x1DFF, 0}, {0x20D0, 0x20FF, 0},
    {0x302A, 0x302F, 0}, {0x3099, 0x309A, 0}, {0xFE20, 0xFE2F, 0},
};

// Hangul syllables are made by rule from their leading consonant, vowel and optional trailing consonant.
constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kFirstLeading = 0x1100;
constexpr char32_t kFirstVowel = 0x1161;
// One below the first trailing consonant, so that an offset of 0 stands for none; `kTrailings`
// therefore counts 27 consonants and the empty case.
constexpr char32_t kBeforeFirstTrailing = 0x11A7;
constexpr int kLeadings = 19, kVowels = 21, kTrailings = 28;
constexpr int kSyllables = kLeadings * kVowels * kTrailings;

using Pair = std::pair<char32_t, char32_t>;

struct PairHash {
    std::size_t operator()(Pair pair) const {
        // The first character fills the upper 32 bits and the second the lower, so different pairs
        // are different numbers before they are hashed.
        return std::hash<std::uint64_t>()(std::uint64_t(pair.first) << 32 | pair.second);
    }
};

// The same pairs in both directions. A joined letter may itself be a base in another row, which is
// how letters with two accents are reached step by step.
struct Tables {
    std::unordered_map<Pair, char32_t, PairHash> joined;
    std::unordered_map<char32_t, Pair> parts;

    Tables() {
        for (const Accent& accent : kAccents) {
            for (std::size_t i = 0; i < accent.bases.size(); ++i) {
                joined[{accent.bases[i], accent.accent}] = accent.letters[i];
                parts[accent.letters[i]] = {accent.bases[i], accent.accent};
            }
        }
    }
};

const Tables& tables() {
    // Built at the first call and shared from then on; the language makes this first construction
    // happen once even with several threads.
    static const Tables made;
    return made;
}

// Whatever lies outside the listed ranges gets 0 and is treated as a letter, even a mark that
// `isCombiningMark` knows, such as 0x3099.
int orderOf(char32_t character) {
    for (const Range& range : kAccentOrders) {
        if (character >= range.first && character <= range.last) return range.order;
    }
    return 0;
}

void appendParts(std::u32string& out, char32_t character) {
    const auto found = tables().parts.find(character);
    if (found == tables().parts.end()) return out.push_back(character);
    // Only the base can come apart further, and it must be written before its mark: ǖ becomes ü
    // and 0x0304, then u, 0x0308, 0x0304.
    appendParts(out, found->second.first);
    out.push_back(found->second.second);
}

std::optional<char32_t> join(char32_t first, char32_t second) {
    if (first >= kFirstLeading && first < kFirstLeading + kLeadings && second >= kFirstVowel &&
        second < kFirstVowel + kVowels) {
        // Leading 0x1112 is number 18 and vowel 0x1161 number 0, so the syllable is 0xAC00 + 18 *
        // 21 * 28 = 0xD558.
        return kFirstSyllable + ((first - kFirstLeading) * kVowels + (second - kFirstVowel)) * kTrailings;
    }
    // The remainder is 0 only for a syllable without a trailing consonant. Without this test a
    // second one would move the result on to an unrelated syllable. 0xD558 with 0x11AB gives
    // 0xD55C.
    if (first >= kFirstSyllable && first < kFirstSyllable + kSyllables && (first - kFirstSyllable) % kTrailings == 0 &&
        second > kBeforeFirstTrailing && second < kBeforeFirstTrailing + kTrailings) {
        return first + (second - kBeforeFirstTrailing);
    }
    const auto found = tables().joined.find({first, second});
    if (found == tables().joined.end()) return std::nullopt;
    return found->second;
}

}  // namespace

bool isCombiningMark(char32_t character) {
    return std::ranges::any_of(
        kMarks, [character](const Range& range) { return character >= range.first && character <= range.last; });
}

std::string composed(std::string_view text) {
    std::u32string apart;
    for (const char32_t character : decodeUtf8(text)) appendParts(apart, character);

    // Marks between two letters go in their canonical order; the sort is stable, so equal orders keep theirs.
    for (auto from = apart.begin(); from != apart.end();) {
        const auto run = std::find_if(from, apart.end(), [](char32_t each) { return orderOf(each) != 0; });
        const auto end = std::find_if(run, apart.end(), [](char32_t each) { return orderOf(each) == 0; });
        // Sorting before joining makes the typed order of different marks irrelevant: ê with
        // 0x0323 and ẹ with 0x0302 both become e, 0x0323, 0x0302, and then ệ.
        std::stable_sort(run, end, [](char32_t a, char32_t b) { return orderOf(a) < orderOf(b); });
        from = end;
    }

    // Each mark joins the last letter unless a mark of the same order, or a letter, stands between them.
    std::u32string out;
    // Stays `npos` until a letter is met, so marks at the start of the text join nothing. The test
    // for it must come first below, as `npos + 1` wraps to 0, the size of an empty `out`.
    std::size_t letter = std::u32string::npos;
    int lastOrder = 0;
    for (const char32_t character : apart) {
        const int order = orderOf(character);
        // After a, 0x0316 of order 220 finds no joined letter and is kept; 0x0301 of order 230
        // still reaches the a and gives á, 0x0316. A kept 0x0313, also 230, would block it. A
        // character of order 0, such as a Hangul vowel, joins only when it directly follows the
        // letter.
        const bool reaches =
            letter != std::u32string::npos && (out.size() == letter + 1 || (lastOrder != 0 && lastOrder < order));
        if (const auto made = reaches ? join(out[letter], character) : std::nullopt) {
            out[letter] = *made;
            // A joined mark is no longer in the text, so `lastOrder` stays as it was and the next
            // mark is tried on the new letter: u, 0x0308, 0x0304 becomes ü, then ǖ.
            continue;
        }
        if (order == 0) letter = out.size();
        lastOrder = order;
        out.push_back(character);
    }
    return encodeUtf8(out);
}

}  // namespace hw::server
