#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/sound/recipe.hpp"
#include "platform/sound/score.hpp"

namespace hw {

/// Every sound by name: the recipes in data/sounds/effects/ and the scores in data/sounds/music/.
class SoundLibrary {
public:
    /// Reads the files. Throws DataError with the file and the sound's name.
    SoundLibrary(const std::vector<std::string>& effectFiles, const std::vector<std::string>& musicFiles);

    static const SoundLibrary& shipped();

    bool contains(std::string_view name) const { return effect(name) || music(name); }
    const Recipe* effect(std::string_view name) const;
    const Score* music(std::string_view name) const;
    /// In seconds; 0 for an unknown name.
    float length(std::string_view name) const;

    const std::map<std::string, Recipe, std::less<>>& effects() const { return effects_; }
    const std::map<std::string, Score, std::less<>>& scores() const { return scores_; }

private:
    std::map<std::string, Recipe, std::less<>> effects_;
    std::map<std::string, Score, std::less<>> scores_;
};

}  // namespace hw
