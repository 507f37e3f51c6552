#pragma once

#include <array>

namespace hw::server {

/// A ranking: the event that posts to it, and the attribute that carries its score and names it in the database.
struct Board {
    const char* event;
    const char* score;
};

/// In the order of their "Kind", from 1.
constexpr std::array<Board, 3> kRatingBoards{
    {{"DEFENCE_RATING", "DefenceScore"}, {"AUTO_RATING", "AutoScore"}, {"HAND_RATING", "HandScore"}}};
constexpr Board kPowerBoard{"LIVEPOWER", "Power"};

}  // namespace hw::server
