#pragma once

#include <string>

/// The keys of the local save that belong to one character. They share one key space with the fixed keys.
namespace hw::LocalKey {

/// A float: the seconds played towards the play-time rewards.
inline std::string playTime(const std::string& characterKey) {
    return characterKey + "TimeReward";
}
/// An int: the advertisements watched today.
inline std::string adCount(const std::string& characterKey) {
    return characterKey + "AdReward";
}
/// A text: the calendar's milliseconds at which the double speed that the character earned runs out.
inline std::string doubleSpeed(const std::string& characterKey) {
    return characterKey + "DoubleSpeed";
}
/// An int: the tutorial's step, -1 when it is done.
inline std::string tutorial(const std::string& nickname) {
    return nickname + "Tutorial";
}
/// A text: each mission's progress, or -1, joined by "/". It is the nickname, unless that is another key.
std::string missions(const std::string& nickname);

}  // namespace hw::LocalKey
