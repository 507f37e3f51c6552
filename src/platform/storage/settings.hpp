#pragma once

#include <map>
#include <string>
#include <vector>

namespace hw {

/// What a player or an operator may change in settings.json of the home folder.
struct Settings {
    /// The keys that press each on-screen control, by their names on a US keyboard; the first is
    /// shown on the button.
    std::map<std::string, std::vector<std::string>> keys = {
        {"up", {"W", "Up"}},        {"down", {"S", "Down"}}, {"left", {"A", "Left"}}, {"right", {"D", "Right"}},
        {"attack", {"Space", "J"}}, {"spell1", {"1"}},       {"spell2", {"2"}},       {"spell3", {"3"}},
        {"spell4", {"4"}},          {"combo", {"E"}},        {"moveSkill", {"F"}},    {"potion", {"Q"}},
    };

    /// Compared with the version that the server asks for.
    int version = 1;
    std::string savePassword = "Tarnwick";
    /// Follows the device id in a guest's password.
    std::string guestPasswordSuffix = "hw";
    /// Of the accounts that the realtime prototypes make.
    std::string testPassword = "9786";
    /// Kingdom names that get the debug console.
    std::vector<std::string> operatorNames = {"HwWarden", "HwKeeper", "HwScribe", "HwHerald"};

    std::string storeAddress = "https://hearthwall.example/download";
    std::string koreanForumAddress = "https://hearthwall.example/ko/forum";
    std::string forumAddress = "https://hearthwall.example/forum";

    std::string adApplicationId = "local-application";
    std::string rewardedAdUnitId = "local-rewarded";
    std::string interstitialAdUnitId = "local-interstitial";
    /// The leaderboard that receives every score besides the score's own.
    std::string furtherLeaderboardId = "overall";

    /// Reads the file over the defaults, and writes one to edit if there is none. A wrong entry is
    /// passed over with a warning.
    static Settings load(const std::string& path);
};

}  // namespace hw
