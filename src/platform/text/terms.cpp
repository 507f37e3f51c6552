/*
 * Maps locale codes to one of two languages and serves each term's text in the chosen one. Term
 * files merge into one table, where the first entry accepted for a key keeps it and rejected
 * entries leave a message. The shared table is built on first use; Terms reads a table through a
 * pointer and records keys that have no text.
 */
#include "platform/text/terms.hpp"

#include <fmt/format.h>

#include <cstdlib>

#include "platform/base/data_files.hpp"

namespace hw {

std::string languageName(Language language) {
    return language == Language::Korean ? "Korean" : "English";
}

std::optional<Language> languageFromCode(std::string_view code) {
    // Only the part before the first separator counts: "en_GB.UTF-8" becomes "en".
    code = code.substr(0, code.find_first_of("_-.@"));
    if (code == "ko") return Language::Korean;
    if (code == "en") return Language::English;
    return std::nullopt;
}

Language systemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        // The first variable that is set and not empty decides alone: LC_ALL=fr_FR with LANG=ko_KR
        // gives English.
        if (locale && *locale) return languageFromCode(locale).value_or(Language::English);
    }
    return Language::English;
}

const TermTable& TermTable::shipped() {
    static const TermTable table = [] {
        TermTable merged;
        for (const std::string& file : DataFiles::list("terms")) merged.add(file, DataFiles::read(file));
        return merged;
    }();
    return table;
}

void TermTable::add(const std::string& fileName, const Json& entries) {
    if (!entries.isObject()) problems_.push_back(fileName + ": expected an object of terms");
    for (const auto& [key, texts] : entries.members()) {
        if (!texts.isArray() || texts.size() != 2 || texts[0].asString().empty() || texts[1].asString().empty()) {
            problems_.push_back(fmt::format("{}: \"{}\" needs a Korean and an English text", fileName, key));
        } else if (const auto [first, isNew] = fileOfKey_.emplace(key, fileName); !isNew) {
            problems_.push_back(fmt::format("{}: \"{}\" is already in {}", fileName, key, first->second));
        } else {
            texts_[key] = {texts[0].asString(), texts[1].asString()};
        }
    }
}

const std::string* TermTable::find(std::string_view key, Language language) const {
    const auto entry = texts_.find(key);
    // The enum value is the index, so the order of Language must match the order of the texts in
    // add().
    return entry == texts_.end() ? nullptr : &entry->second[static_cast<size_t>(language)];
}

const std::string& Terms::get(std::string_view key) {
    // Static, so that the returned reference outlives the call.
    static const std::string kNoText;
    if (const std::string* text = table_->find(key, language_)) return *text;
    if (!key.empty()) unknownKeys_.emplace(key);
    return kNoText;
}

}  // namespace hw
