#include "server/rankings.hpp"

#include <algorithm>
#include <iterator>

#include "platform/base/data_files.hpp"
#include "server/character.hpp"
#include "server/request.hpp"
#include "server/standings.hpp"

namespace hw::server {
namespace {

/// Best first; of equal scores, the older character. The page is read from where its first entry stands, so that
/// it costs the page's length and not that of the ranking before it.
Json entries(Database& db, const Board& board, std::int64_t skipped, int count) {
    const std::optional<Standings::Entry> first = db.standings().at(board.score, skipped);
    if (!first) return Json::array();
    Json::Array rows = db.rows(
        "SELECT account AS userId, coalesce(display_name, nickname) AS userName, key AS Number, score FROM scores "
        "JOIN characters ON characters.id = character JOIN accounts ON accounts.id = account "
        "WHERE board = ? AND score = ? AND character >= ? ORDER BY character LIMIT ?",
        {board.score, first->score, first->character, count});
    Json::Array lower = db.rows(
        "SELECT account AS userId, coalesce(display_name, nickname) AS userName, key AS Number, score FROM scores "
        "JOIN characters ON characters.id = character JOIN accounts ON accounts.id = account "
        "WHERE board = ? AND score < ? ORDER BY score DESC, character LIMIT ?",
        {board.score, first->score, count - std::ssize(rows)});
    std::ranges::move(lower, std::back_inserter(rows));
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
    Standings& standings = request.db.standings();
    const std::int64_t total = standings.size(board.score);
    const int score = character.score(board.score);
    const std::int64_t ahead = score < 0 ? total : standings.ahead(board.score, {score, character.id});

    const int rows = request.context.settings.ratingRows;
    const std::int64_t skipped = std::clamp<std::int64_t>(ahead - rows / 2, 0, std::max<std::int64_t>(total - rows, 0));
    return Json::object({{"Rank", entries(request.db, board, skipped, rows)}});
}

Json getRatingScores(Request& request) {
    const Character character = asker(request);
    Json scores = Json::object();
    for (const Board& board : kRatingBoards) scores.set(board.score, character.score(board.score));
    return scores;
}

Json getPowerRanking(Request& request) {
    const int rows = request.context.settings.powerRows;
    return Json::object({{"Rank", Json::object({{"data", entries(request.db, kPowerBoard, 0, rows)}})}});
}

/// What one match of the arena can add at most: the larger of its prizes.
int largestRise(std::size_t arena) {
    const Json& prizes = DataFiles::read("tables/arena_prizes")[static_cast<int>(arena)];
    return std::max(prizes["winner"]["rating"].asInt(), prizes["loser"]["rating"].asInt());
}

/// A rating may rise by no more than the matches seen since the last accepted post could add. The count keeps
/// growing while posts are lost or refused, so a post that comes late is taken once it fits.
void addRatingPost(Scripts& scripts, std::size_t arena) {
    const Board& board = kRatingBoards[arena];
    scripts.events[board.event] = [&board, arena](Request& request) {
        Character character = Character::withKey(request.db, request.account(), request.text("Number"));
        const int posted = std::max(request.integer(board.score), 0);
        const int stored = character.score(board.score);
        const std::int64_t matches = request.db
                                         .value("SELECT matches FROM arena_matches WHERE account = ? AND board = ?",
                                                {request.account(), board.score})
                                         .asInt64();
        const std::int64_t highest =
            (stored < 0 ? firstRating(character.level()) : stored) + matches * largestRise(arena);
        if (posted > highest) throw Refusal{board.score, "MORE_THAN_MATCHES_PLAYED"};
        character.setScore(board.score, posted);
        request.db.run("DELETE FROM arena_matches WHERE account = ? AND board = ?", {request.account(), board.score});
        request.db.run("DELETE FROM arena_opponents WHERE account = ? AND board = ?", {request.account(), board.score});
        return Json();
    };
}

void addPowerPost(Scripts& scripts) {
    scripts.events[kPowerBoard.event] = [](Request& request) {
        Character::withKey(request.db, request.account(), request.text("Number"))
            .setScore(kPowerBoard.score, std::max(request.integer(kPowerBoard.score), 0));
        return Json();
    };
}

}  // namespace

void countArenaMatch(Database& db, const std::string& account, const std::string& opponent, const Board& board) {
    if (opponent == account) return;
    const int first = db.run("INSERT OR IGNORE INTO arena_opponents SELECT id, ?2, ?3 FROM accounts WHERE id = ?1",
                             {account, board.score, opponent});
    if (first == 0) return;
    db.run(
        "INSERT INTO arena_matches SELECT id, ?2, 1 FROM accounts WHERE id = ?1 "
        "ON CONFLICT (account, board) DO UPDATE SET matches = matches + 1",
        {account, board.score});
}

/// 500 more for every fifty levels from level 100, up to 5,000.
int firstRating(int level) {
    return 1000 + 500 * std::clamp(level / 50 - 1, 0, 8);
}

void addRankingScripts(Scripts& scripts) {
    for (std::size_t arena = 0; arena < kRatingBoards.size(); ++arena) addRatingPost(scripts, arena);
    addPowerPost(scripts);
    scripts.events["getRating"] = getRating;
    scripts.events["getRatingScore"] = getRatingScores;
    scripts.events["GETSUNWI"] = getPowerRanking;
}

}  // namespace hw::server
