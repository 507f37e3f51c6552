/*
 * Builds the table of all effects and scores from the data files, and looks them up by name. The
 * constructor first indexes the raw JSON of the effects, so that a recipe can refer to a base in
 * any file, and then resolves each one. Effects and music share one set of names.
 */
#include "platform/sound/sound_library.hpp"

#include <fmt/format.h>

#include "platform/base/data_files.hpp"

namespace hw {
namespace {

constexpr int kDeepestBase = 8;

// `json` is borrowed from what DataFiles::read() returns and is valid only as long as that is.
struct Entry {
    std::string file;
    const Json* json;
};
using Entries = std::map<std::string, Entry>;

Entries entriesIn(const std::vector<std::string>& files) {
    Entries entries;
    for (const std::string& file : files) {
        for (const auto& [name, json] : DataFiles::read(file).members()) {
            // emplace() leaves an existing entry alone, so on a duplicate `first` still tells
            // which file had the name before.
            const auto [first, isNew] = entries.emplace(name, Entry{file, &json});
            if (!isNew) throw DataError(fmt::format("{}: {} is already in {}", file, name, first->second.file));
        }
    }
    return entries;
}

// Resolves the base first and reads this recipe over it, so changes add up along the chain: a
// "pitch" of 2 on a base with a "pitch" of 2 raises the innermost layers fourfold. Eight bases in
// a row are accepted; a ninth is taken for a cycle, which would otherwise recurse without end.
Recipe resolveRecipe(const Json& json, const Entries& entries, int depth = 0) {
    if (!json.has("base")) return readRecipe(json);
    const auto base = entries.find(json["base"].asString());
    if (base == entries.end()) throw DataError("its base does not exist");
    if (depth == kDeepestBase) throw DataError("its bases form a cycle");
    return readRecipe(json, resolveRecipe(*base->second.json, entries, depth + 1));
}

void readEach(const Entries& entries, auto read) {
    for (const auto& [name, entry] : entries) {
        try {
            read(name, *entry.json);
        } catch (const DataError& error) {
            // The readers know only their own JSON, so the file and the name are added here.
            throw DataError(fmt::format("{}: {}: {}", entry.file, name, error.what()));
        }
    }
}

}  // namespace

SoundLibrary::SoundLibrary(const std::vector<std::string>& effectFiles, const std::vector<std::string>& musicFiles) {
    const Entries recipes = entriesIn(effectFiles);
    readEach(recipes,
             [&](const std::string& name, const Json& json) { effects_[name] = resolveRecipe(json, recipes); });
    // Runs after the effects are filled, because effect() looks for clashes in them.
    readEach(entriesIn(musicFiles), [&](const std::string& name, const Json& json) {
        if (effect(name)) throw DataError("an effect has the same name");
        scores_[name] = readScore(json);
    });
}

const SoundLibrary& SoundLibrary::shipped() {
    // Reads the files on the first call and keeps the result until the program ends.
    static const SoundLibrary library(DataFiles::list("sounds/effects"), DataFiles::list("sounds/music"));
    return library;
}

const Recipe* SoundLibrary::effect(std::string_view name) const {
    const auto entry = effects_.find(name);
    return entry == effects_.end() ? nullptr : &entry->second;
}

const Score* SoundLibrary::music(std::string_view name) const {
    const auto entry = scores_.find(name);
    return entry == scores_.end() ? nullptr : &entry->second;
}

float SoundLibrary::length(std::string_view name) const {
    if (const Recipe* recipe = effect(name)) return recipe->length();
    const Score* score = music(name);
    return score ? score->length() : 0;
}

}  // namespace hw
