/*
 * Feeds fixed texts and numbers to the text helpers and compares the results exactly, mostly at
 * the edges where a rule changes: halves, empty pieces, broken bytes, the thirtieth mark. Most
 * tests call plain functions and share nothing. Those for terms and bad words build a small table
 * of their own and then also check the shipped data, so a mistake in a data file fails here too.
 */
#include <gtest/gtest.h>

#include "platform/base/json.hpp"
#include "platform/base/random.hpp"
#include "platform/text/bad_word_filter.hpp"
#include "platform/text/name_generator.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/text/terms.hpp"
#include "platform/text/unicode.hpp"

namespace hw {
namespace {

using Texts = std::vector<std::string>;

TEST(Strings, SplittingKeepsEmptyPieces) {
    // Three separators always make four pieces, and even an empty text makes one.
    EXPECT_EQ(split("1/0//", '/'), (Texts{"1", "0", "", ""}));
    EXPECT_EQ(split("", '/'), Texts{""});
    // The piece "x" is no number and takes the fallback, 7, so the count of pieces stays the same.
    EXPECT_EQ(join(splitInts("3/x/-1", '/', 7), ":"), "3:7:-1");
}

TEST(Strings, ParsingTakesOnlyAWholeFiniteNumber) {
    EXPECT_EQ(parseInt(" +12 "), 12);
    EXPECT_EQ(parseLong("1700000000000"), 1700000000000);
    EXPECT_EQ(parseFloat("-1.5e2"), -150.0f);
    // 2147483648 is one more than a 32-bit int holds; below, 1e99 is too large for a float.
    for (const char* text : {"", "1.5", "12x", "+-3", "2147483648"}) EXPECT_FALSE(parseInt(text)) << text;
    for (const char* text : {"nan", "inf", "1,5", "1e99"}) EXPECT_FALSE(parseFloat(text)) << text;
}

TEST(NumberFormat, FixedRoundsHalvesAwayFromZero) {
    // The float nearest to 2.675 is about 2.67499995, so rounding its exact value would give 2.67
    // and not 2.68. A negative number that rounds to zero loses its sign.
    const std::tuple<float, int, const char*> cases[] = {
        {0.5f, 0, "1"}, {2.5f, 0, "3"},      {-2.5f, 0, "-3"},     {-0.04f, 1, "0.0"},
        {7, 2, "7.00"}, {2.675f, 2, "2.68"}, {99.96f, 1, "100.0"}, {1e10f, 0, "10000000000"}};
    for (const auto& [value, decimals, text] : cases) EXPECT_EQ(formatFixed(value, decimals), text);
}

TEST(NumberFormat, ThousandsAndShortest) {
    EXPECT_EQ(formatThousands(-123456), "-123,456");
    // Rounding has to come before grouping, as it can add a digit: 999999.5 becomes 1000000.
    EXPECT_EQ(formatThousands(999999.5f), "1,000,000");
    EXPECT_EQ(formatThousands(0), "0");
    EXPECT_EQ(formatThousandsOrEmpty(0.4f), "");
    EXPECT_EQ(groupThousands("20439.78"), "20,439.78");
    EXPECT_EQ(formatShortest(10.0f), "10");
    EXPECT_EQ(formatShortest(0.1f), "0.1");
}

TEST(Unicode, CountsUtf16UnitsAndSurvivesBadBytes) {
    const std::string text = "aé왕😀";
    // The first three characters take one unit each and the emoji two, 5 in all. A prefix of 4
    // would cut the emoji in half, so it is left out whole.
    EXPECT_EQ(utf16Length(text), 5);
    EXPECT_EQ(utf16Prefix(text, 4), "aé왕");
    EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    // In turn: a three-byte character that lacks its last byte, an overlong "/", half of a
    // surrogate pair, and a continuation byte with nothing before it.
    for (const char* bad : {"\xEC\x99", "\xC0\xAF", "\xED\xA0\x80", "\x80"}) EXPECT_FALSE(isValidUtf8(bad));
    EXPECT_TRUE(hasOnlyLettersAndDigits("Hero용사7"));
    EXPECT_FALSE(hasOnlyLettersAndDigits("ㅋㅋ"));
}

// A run of marks is broken by a grapheme joiner after 30, counted as compatibility takes each character apart.
TEST(Unicode, CompositionBreaksEveryRunOfMoreThanThirtyMarks) {
    const auto repeated = [](std::string_view text, int times) {
        std::string made;
        for (int i = 0; i < times; ++i) made += text;
        return made;
    };
    // With 62 marks a joiner follows the 30th and the 60th, which makes two. The letter "b" ends a
    // run, so the 30 marks after it are counted from nothing.
    const std::pair<std::string, int> cases[] = {
        {"a" + repeated("\u0301", 30), 0},       {"a" + repeated("\u0301", 31), 1},
        {"a" + repeated("\u0301\u0334", 31), 2}, {"a" + repeated("\u0301", 31) + "b" + repeated("\u0301", 30), 1},
        {"\u1E09" + repeated("\u0301", 29), 1},  // "ḉ" ends in two marks of its own
        {"\u1E09" + repeated("\u0301", 28), 0},  {"a" + repeated("\u0344", 16), 1},  // two marks each
        {"a" + repeated("\u0344", 15), 0}};
    for (const auto& [text, joiners] : cases) {
        std::string made = composed(text);
        int found = 0;
        // U+034F takes two bytes in UTF-8, so a step of 2 goes just past the one found.
        for (std::size_t at = 0; (at = made.find("\u034F", at)) != std::string::npos; at += 2) ++found;
        EXPECT_EQ(found, joiners) << text.size();
    }
    // Not in the way of a letter and its marks, and gone from what others see.
    EXPECT_EQ(composed("e\u0301"), "\u00E9");
    // The first of the 31 marks joins the letter; four more stay, and the rest go along with the
    // joiner.
    EXPECT_EQ(visibleText("a" + repeated("\u0301", 31)), "\u00E1\u0301\u0301\u0301\u0301");
}

// The game checks a name with its own pattern before it sends it, so that the player is told at once; whatever the
// pattern lets through must pass the server's rules for the characters of a name too.
TEST(Unicode, EveryNameThatTheGamesPatternAllowsIsOneThatTheServerTakes) {
    std::u32string allowed;
    for (char32_t c = 0; c <= U'힣'; ++c) {
        if (isAsciiLetter(c) || isAsciiDigit(c) || isHangulSyllable(c)) allowed += c;
    }
    for (const char32_t character : allowed) {
        const std::string name = "Hero" + encodeUtf8(std::u32string{character}) + "용사7";
        // An assertion ends the test at the first refused character, where an expectation could
        // report thousands.
        ASSERT_TRUE(hasOnlyLettersAndDigits(name)) << name;
        EXPECT_EQ(composed(name), name);
        EXPECT_TRUE(drawsWhole(name) && isIdentifier(name) && lookAlikeSkeleton(name)) << name;
    }
}

TEST(Terms, FirstFileWinsAndMistakesAreNoted) {
    TermTable table;
    table.add("a", Json::parse(R"({"GOLD": ["골드", "Gold"], "HALF": ["반"]})"));
    table.add("b", Json::parse(R"({"GOLD": ["금", "Coins"]})"));
    EXPECT_EQ(table.problems(),
              (Texts{"a: \"HALF\" needs a Korean and an English text", "b: \"GOLD\" is already in a"}));

    Terms terms(table);
    EXPECT_EQ(terms.get("GOLD"), "Gold");
    terms.setLanguage(languageFromCode("ko_KR.UTF-8").value());
    EXPECT_EQ(terms.get("GOLD"), "골드");
    // Keys are told apart by case. A miss gives an empty text and is remembered for unknownKeys().
    EXPECT_EQ(terms.get("gold"), "");
    EXPECT_EQ(terms.unknownKeys(), std::set<std::string>{"gold"});
}

TEST(Terms, ShippedFilesHaveBothLanguagesAndNoKeyTwice) {
    EXPECT_FALSE(TermTable::shipped().all().empty());
    for (const std::string& problem : TermTable::shipped().problems()) ADD_FAILURE() << problem;
}

TEST(BadWords, MasksEachKindAndSparesInnocentText) {
    // Without a star a word must stand alone, so "ass" spares "class" and "assassin". A star lets
    // other letters follow or precede, yet only the word itself is masked: "darned" becomes
    // "****ed".
    const BadWordFilter filter({{"en", {"ass", "darn*"}}, {"ko", {"*바보*"}}});
    const std::pair<const char*, const char*> cases[] = {
        {"an ASS, darned", "an ***, ****ed"},
        {"너는바보야", "너는**야"},
        {"see gold.example.com/buy", "see ****************/buy"},
        {"WHERE IS EVERYBODY?!?!?!", "where is everybody?!?"},
        {"a class assassin, LV 1.5 DPS... ok", "a class assassin, LV 1.5 DPS... ok"}};
    for (const auto& [text, masked] : cases) EXPECT_EQ(filter.replaceAll(text, BadWordFilter::kEverything), masked);

    // Only English bad words are asked for, so the Korean word and the address are not reported,
    // and the hit keeps its capital.
    EXPECT_EQ(filter.getAll("Darn 바보 a.com", BadWordFilter::kBadWords, {"en"}), Texts{"Darn"});
}

TEST(Names, AreFitToBeNicknames) {
    RandomSource random(1);
    std::set<std::string> names;
    // Lengths 1 and 2 take turns. The set drops repeats, so more than 200 of the 400 names must
    // differ.
    for (int i = 0; i < 400; ++i) names.insert(randomName(1 + i % 2, random));
    EXPECT_GT(names.size(), 200u);
    for (const std::string& name : names) {
        EXPECT_TRUE(name.size() >= 3 && name.size() <= 11 && hasOnlyLettersAndDigits(name)) << name;
        EXPECT_EQ(BadWordFilter::shipped().getAll(name, BadWordFilter::kEverything), Texts{});
    }
}

}  // namespace
}  // namespace hw
