#pragma once

#include <string>

namespace hw {

class RandomSource;

/// A fantasy name of 3 to 11 Latin letters, from the syllables of data/text/names.json. Gender 2
/// gives a woman's name, any other a man's.
std::string randomName(int gender, RandomSource& random);

}  // namespace hw
