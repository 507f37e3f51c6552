#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

/// Finds and masks what players should not say to each other: listed words, web addresses, shouting
/// and runs of punctuation.
class BadWordFilter {
public:
    /// The kinds of finding; a mask joins them with bitwise or.
    enum Kind { kBadWords = 2, kDomains = 4, kCapitalisation = 8, kPunctuation = 16, kEverything = 30 };

    /// Words by source name. An entry matches a whole word, or, ending in "*", also the start of a
    /// longer one, or, between two "*", anywhere. Case is ignored.
    using Sources = std::map<std::string, std::vector<std::string>>;

    explicit BadWordFilter(Sources sources) : sources_(std::move(sources)) {}

    /// The filter with the lists of data/text/bad_words.json.
    static const BadWordFilter& shipped();

    /// Every finding, as written in the text. With no source names, all sources are used.
    std::vector<std::string> getAll(std::string_view text, int mask,
                                    const std::vector<std::string>& sources = {}) const;

    /// The text with words and addresses starred out, shouting lowered and punctuation cut short.
    std::string replaceAll(std::string_view text, int mask, const std::vector<std::string>& sources = {}) const;

private:
    struct Finding {
        size_t start;
        size_t length;
        Kind kind;
    };

    std::vector<Finding> find(const std::u32string& text, int mask, const std::vector<std::string>& sources) const;

    Sources sources_;
};

}  // namespace hw
