#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

class Json;

enum class Language { Korean, English };

/// "Korean" or "English".
std::string languageName(Language language);

/// The language of a code or locale name such as "ko" or "en_GB.UTF-8".
std::optional<Language> languageFromCode(std::string_view code);

/// Korean where the user's locale is, otherwise English.
Language systemLanguage();

/// Every term's text in both languages, merged from any number of files.
class TermTable {
public:
    using Texts = std::array<std::string, 2>;

    /// All files of data/terms/, read once.
    static const TermTable& shipped();

    /// Adds entries of the form "KEY": ["한국어", "English"]. An entry of another form, or with a key
    /// that is taken, is left out and noted in problems().
    void add(const std::string& fileName, const Json& entries);

    const std::string* find(std::string_view key, Language language) const;
    bool contains(std::string_view key) const { return texts_.contains(key); }
    const std::map<std::string, Texts, std::less<>>& all() const { return texts_; }
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::map<std::string, Texts, std::less<>> texts_;
    std::map<std::string, std::string> fileOfKey_;
    std::vector<std::string> problems_;
};

/// Looks terms up in one game's current language, and remembers the keys that had no text.
class Terms {
public:
    explicit Terms(const TermTable& table = TermTable::shipped()) : table_(&table) {}

    Language language() const { return language_; }
    void setLanguage(Language language) { language_ = language; }

    /// The term's text; empty for an unknown key.
    const std::string& get(std::string_view key);
    bool contains(std::string_view key) const { return table_->contains(key); }

    /// The unknown keys asked for so far. A missing text is silent on screen, so tests read this.
    const std::set<std::string>& unknownKeys() const { return unknownKeys_; }

private:
    const TermTable* table_;
    Language language_ = Language::English;
    std::set<std::string> unknownKeys_;
};

}  // namespace hw
