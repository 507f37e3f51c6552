#pragma once

#include <string>
#include <string_view>

namespace hw {

enum class UIItemQuality;

/// The game's texts in the current language.
class ChageAndLocaliz {
public:
    /// Empty for an unknown term.
    static std::string getLangage(std::string_view Key);
    /// Empty outside jobs 1 to 4.
    static std::string getJob(int job);
    static int getSpellGem(int /*Level*/, UIItemQuality /*qualityLevel*/) { return 0; }
    /// The notice for a hero who is below `level`.
    static std::string levelRequirement(int level);
    /// A relic's term is its short name, "/" and its effect; this is the short name.
    static std::string shortName(std::string_view Key);
    /// How many of a thing, with thousands marks, in the form of the term "EA_EA": "1,000개", "×1,000".
    static std::string counted(int amount);
};

}  // namespace hw
