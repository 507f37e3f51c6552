#pragma once

#include <array>
#include <string>

#include "server/database.hpp"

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

/// Counts a match of one of `kRatingBoards` that the server has seen the account begin against another account: a
/// rating post may rise by what the matches counted since its last accepted post could add. Each opponent counts
/// once until then, and the account itself never.
void countArenaMatch(Database& db, const std::string& account, const std::string& opponent, const Board& board);

/// The rating that the game gives an unrated character of that level.
int firstRating(int level);

}  // namespace hw::server
