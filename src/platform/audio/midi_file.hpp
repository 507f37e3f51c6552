#pragma once

#include <string>

namespace hw {

struct Score;

/// The bytes of a standard MIDI file that plays the score `rounds` times without a break.
std::string writeMidiFile(const Score& score, int rounds);

}  // namespace hw
