#include "platform/text/bad_word_filter.hpp"

#include <algorithm>

#include "platform/base/data_files.hpp"
#include "platform/text/unicode.hpp"

namespace hw {
namespace {

constexpr size_t kMostCapitals = 12;  // in a row; a whole nickname may be in capitals
constexpr size_t kMostPunctuation = 3;
constexpr std::u32string_view kDomainEndings[] = {U".com", U".net", U".org", U".kr",   U".io",
                                                  U".gg",  U".ly",  U".xyz", U".info", U".tv"};
constexpr size_t kNotFound = std::u32string::npos;

bool isCapital(char32_t c) {
    return c >= 'A' && c <= 'Z';
}

bool isPunctuation(char32_t c) {
    return std::u32string_view(U"!?.,;:").find(c) != kNotFound;
}

bool isHostCharacter(char32_t c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '.' || c == '-';
}

char32_t lowered(char32_t c) {
    return isCapital(c) ? c - 'A' + 'a' : c;
}

std::u32string lowered(std::u32string text) {
    for (char32_t& c : text) c = lowered(c);
    return text;
}

// The finders call `found(start, length)` for each place.

void findWord(const std::u32string& text, std::u32string word, auto found) {
    const bool openStart = word.starts_with('*');
    const bool openEnd = word.ends_with('*');
    std::erase(word, U'*');
    if (word.empty()) return;
    for (size_t at = text.find(word); at != kNotFound; at = text.find(word, at + word.size())) {
        const bool startsWord = at == 0 || !isAsciiLetter(text[at - 1]);
        const bool endsWord = !isAsciiLetter(text[at + word.size()]);
        if ((openStart || startsWord) && (openEnd || endsWord)) found(at, word.size());
    }
}

void findRuns(const std::u32string& text, auto belongs, auto found) {
    for (size_t start = 0; start < text.size(); ++start) {
        size_t end = start;
        while (end < text.size() && belongs(text[end])) ++end;
        if (end > start) found(start, end - start);
        start = end;
    }
}

bool isDomain(std::u32string_view run) {
    while (run.ends_with('.')) run.remove_suffix(1);
    return std::ranges::any_of(kDomainEndings, [run](std::u32string_view ending) {
        return run.size() > ending.size() && run.ends_with(ending);
    });
}

}  // namespace

const BadWordFilter& BadWordFilter::shipped() {
    static const BadWordFilter filter = [] {
        Sources sources;
        for (const auto& [name, words] : DataFiles::read("text/bad_words").members()) {
            for (const Json& word : words.items()) sources[name].push_back(word.asString());
        }
        return BadWordFilter(std::move(sources));
    }();
    return filter;
}

std::vector<std::string> BadWordFilter::getAll(std::string_view text, int mask,
                                               const std::vector<std::string>& sources) const {
    const std::u32string characters = decodeUtf8(text);
    std::vector<std::string> words;
    for (const Finding& finding : find(characters, mask, sources)) {
        words.push_back(encodeUtf8(characters.substr(finding.start, finding.length)));
    }
    return words;
}

std::string BadWordFilter::replaceAll(std::string_view text, int mask, const std::vector<std::string>& sources) const {
    constexpr char32_t kRemoved = 0;
    std::u32string characters = decodeUtf8(text);
    for (const Finding& finding : find(characters, mask, sources)) {
        for (size_t i = 0; i < finding.length; ++i) {
            char32_t& c = characters[finding.start + i];
            if (finding.kind == kCapitalisation) {
                c = lowered(c);
            } else if (finding.kind != kPunctuation) {
                c = '*';
            } else if (i >= kMostPunctuation) {
                c = kRemoved;
            }
        }
    }
    std::erase(characters, kRemoved);
    return encodeUtf8(characters);
}

std::vector<BadWordFilter::Finding> BadWordFilter::find(const std::u32string& text, int mask,
                                                        const std::vector<std::string>& sources) const {
    const std::u32string lower = lowered(text);
    std::vector<Finding> findings;
    const auto note = [&](Kind kind, size_t start, size_t length) {
        if (mask & kind) findings.push_back({start, length, kind});
    };

    for (const auto& [source, words] : sources_) {
        if (!sources.empty() && std::ranges::find(sources, source) == sources.end()) continue;
        for (const std::string& word : words) {
            findWord(lower, lowered(decodeUtf8(word)),
                     [&](size_t start, size_t length) { note(kBadWords, start, length); });
        }
    }
    findRuns(lower, isHostCharacter, [&](size_t start, size_t length) {
        if (isDomain(lower.substr(start, length))) note(kDomains, start, length);
    });
    findRuns(
        text, [](char32_t c) { return isCapital(c) || c == ' '; },
        [&](size_t start, size_t length) {
            const size_t capitals = std::ranges::count_if(text.substr(start, length), isCapital);
            if (capitals > kMostCapitals) note(kCapitalisation, start, length);
        });
    findRuns(text, isPunctuation, [&](size_t start, size_t length) {
        if (length > kMostPunctuation) note(kPunctuation, start, length);
    });
    return findings;
}

}  // namespace hw
