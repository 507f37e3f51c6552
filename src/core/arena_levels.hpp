#pragma once

// The hero levels from which the arenas open; the online window tells them to a hero who is below.
namespace hw {

inline constexpr int kAutoArenaLevel = 25;
inline constexpr int kDuelLevel = 50;
inline constexpr int kDefenceArenaLevel = 70;

}  // namespace hw
