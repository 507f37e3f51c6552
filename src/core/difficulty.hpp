#pragma once

#include <array>
#include <string_view>

namespace hw {

/// One of the hunt's difficulties; its index doubles as the quality of the loot.
struct Difficulty {
    int levelGate;
    std::string_view nameTerm;
    std::string_view levelTerm;
    float goldFactor;
};

inline constexpr std::array<Difficulty, 6> kDifficulties{{
    {0, "VEASY", "Nando1", 1.0f},
    {80, "EASY", "Nando2", 1.2f},
    {120, "Normal", "Nando3", 1.5f},
    {210, "Slightlydifficult", "Nando4", 1.8f},
    {280, "difficulty", "Nando5", 2.5f},
    {400, "Vdifficulty", "Nando6", 3.0f},
}};

constexpr bool isDifficulty(int number) {
    return number >= 0 && number < static_cast<int>(kDifficulties.size());
}

}  // namespace hw
