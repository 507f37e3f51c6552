#pragma once

#include <span>
#include <vector>

namespace hw {

struct Recipe;

constexpr int kSampleRate = 44100;

/// The recipe's sound as mono samples, brought to its level as far as its peak allows.
std::vector<float> synthesise(const Recipe& recipe);

/// The level of the loudest tenth of a second of mono samples, in dB below full scale.
float loudestLevel(std::span<const float> samples);

}  // namespace hw
