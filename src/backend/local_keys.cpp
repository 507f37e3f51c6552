/*
 * Picks the save key for a character's missions: the nickname itself, or a prefixed one when the
 * nickname equals a fixed key or ends like another character key, so "HeroTutorial" becomes
 * "missions:HeroTutorial".
 */
#include "backend/local_keys.hpp"

#include <algorithm>
#include <array>

namespace hw::LocalKey {

std::string missions(const std::string& nickname) {
    constexpr std::array kFixed{"BGM",          "FXM",       "Quality", "Shake",    "AutoCheck", "privacy", "adverting",
                                "notification", "AutoLogin", "GUEST",   "PlayGame", "MyId",      "MyPw"};
    constexpr std::array kSuffixes{"TimeReward", "AdReward", "DoubleSpeed", "Tutorial"};
    const bool taken = std::ranges::count(kFixed, nickname) > 0 ||
                       std::ranges::any_of(kSuffixes, [&](const char* suffix) { return nickname.ends_with(suffix); });
    return taken ? "missions:" + nickname : nickname;
}

}  // namespace hw::LocalKey
