#include "server/rankings.hpp"

#include <algorithm>

#include "server/character.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

/// Best first; of equal scores, the older character.
Json entries(Database& db, const Board& board, int skipped, int count) {
    Json::Array rows = db.rows(
        "SELECT account AS userId, coalesce(display_name, nickname) AS userName, key AS Number, score FROM scores "
        "JOIN characters ON characters.id = character JOIN accounts ON accounts.id = account "
        "WHERE board = ? ORDER BY score DESC, character LIMIT ? OFFSET ?",
        {board.score, count, skipped});
    for (Json& row : rows) {
        row.set(board.score, row["score"]);
        row.erase("score");
        row.set("rank", ++skipped);
    }
    return Json::array(std::move(rows));
}

Character asker(const Request& request) {
    return Character::withKey(request.db, request.account(), request.text("StringNumber"));
}

/// The entries around the asker's; an unrated asker sees the end of the list.
Json getRating(Request& request) {
    const int kind = request.integer("Kind");
    if (kind < 1 || kind > std::ssize(kRatingBoards)) throw Refusal{"Kind", "MALFORMED"};
    const Board& board = kRatingBoards[kind - 1];
    const Character character = asker(request);
    const Json counts = request.db.row(
        "SELECT count(*) AS total, sum(score > ?2 OR (score = ?2 AND character < ?3)) AS ahead "
        "FROM scores WHERE board = ?1",
        {board.score, character.score(board.score), character.id});

    const int rows = request.context.settings["ratingRows"].asInt();
    const int skipped = std::clamp(counts["ahead"].asInt() - rows / 2, 0, std::max(counts["total"].asInt() - rows, 0));
    return Json::object({{"Rank", entries(request.db, board, skipped, rows)}});
}

Json getRatingScores(Request& request) {
    const Character character = asker(request);
    Json scores = Json::object();
    for (const Board& board : kRatingBoards) scores.set(board.score, character.score(board.score));
    return scores;
}

Json getPowerRanking(Request& request) {
    const int rows = request.context.settings["powerRows"].asInt();
    return Json::object({{"Rank", Json::object({{"data", entries(request.db, kPowerBoard, 0, rows)}})}});
}

void addPost(Scripts& scripts, const Board& board) {
    scripts.events[board.event] = [board](Request& request) {
        Character::withKey(request.db, request.account(), request.text("Number"))
            .setScore(board.score, std::max(request.integer(board.score), 0));
        return Json();
    };
}

}  // namespace

void addRankingScripts(Scripts& scripts) {
    for (const Board& board : kRatingBoards) addPost(scripts, board);
    addPost(scripts, kPowerBoard);
    scripts.events["getRating"] = getRating;
    scripts.events["getRatingScore"] = getRatingScores;
    scripts.events["GETSUNWI"] = getPowerRanking;
}

}  // namespace hw::server
