#include "server/standings.hpp"

#include <fmt/format.h>

#include "server/database.hpp"

namespace hw::server {
namespace {

/// Every change of a score, in the order made. Notes live in the connection's temporary database, so that a rollback
/// takes them away with the change that they note.
constexpr const char* kNotes = R"(
PRAGMA recursive_triggers = ON;  -- so that a row that INSERT OR REPLACE deletes is told of too
CREATE TEMP TABLE IF NOT EXISTS standing_changes (number INTEGER PRIMARY KEY);
CREATE TEMP TRIGGER IF NOT EXISTS standing_added AFTER INSERT ON main.scores BEGIN
    INSERT INTO standing_changes VALUES (NULL);
    SELECT standing_changed(last_insert_rowid(), 1, NEW.board, NEW.score, NEW.character);
END;
CREATE TEMP TRIGGER IF NOT EXISTS standing_removed AFTER DELETE ON main.scores BEGIN
    INSERT INTO standing_changes VALUES (NULL);
    SELECT standing_changed(last_insert_rowid(), 0, OLD.board, OLD.score, OLD.character);
END;
CREATE TEMP TRIGGER IF NOT EXISTS standing_moved AFTER UPDATE ON main.scores BEGIN
    INSERT INTO standing_changes VALUES (NULL);
    SELECT standing_changed(last_insert_rowid(), 0, OLD.board, OLD.score, OLD.character);
    INSERT INTO standing_changes VALUES (NULL);
    SELECT standing_changed(last_insert_rowid(), 1, NEW.board, NEW.score, NEW.character);
END;
)";

/// Sorts best first: the higher score, then the older character.
std::pair<std::int64_t, std::int64_t> keyOf(Standings::Entry entry) {
    return {-entry.score, entry.character};
}

}  // namespace

Standings::Standings(Database& db, sqlite3* connection) : db_(db) {
    if (sqlite3_create_function(connection, "standing_changed", 5, SQLITE_UTF8, this, changed, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(connection, kNotes, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw DatabaseError(fmt::format("Cannot follow the rankings: {}", sqlite3_errmsg(connection)));
    }
    // Read once at the start, and then kept.
    db_.each("SELECT board, score, character FROM scores", {}, [this](Json& row) {
        order(row["board"].asString()).insert(keyOf({row["score"].asInt64(), row["character"].asInt64()}));
    });
}

void Standings::changed(sqlite3_context* call, int, sqlite3_value** values) {
    auto& self = *static_cast<Standings*>(sqlite3_user_data(call));
    const std::int64_t number = sqlite3_value_int64(values[0]);
    // A number given again is one whose note was rolled back, with all after it.
    self.undoAfter(number - 1);
    const auto* board = reinterpret_cast<const char*>(sqlite3_value_text(values[2]));
    Change change{sqlite3_value_int(values[1]) != 0,
                  board ? board : "",
                  {sqlite3_value_int64(values[3]), sqlite3_value_int64(values[4])}};
    self.apply(change, true);
    self.changes_.push_back(std::move(change));
}

void Standings::apply(const Change& change, bool forward) {
    Order& board = order(change.board);
    if (change.added == forward) {
        board.insert(keyOf(change.entry));
    } else {
        board.erase(keyOf(change.entry));
    }
}

void Standings::undoAfter(std::int64_t kept) {
    while (std::ssize(changes_) > std::max<std::int64_t>(kept, 0)) {
        apply(changes_.back(), false);
        changes_.pop_back();
    }
}

void Standings::catchUp() {
    if (changes_.empty()) return;
    undoAfter(db_.value("SELECT max(number) FROM standing_changes").asInt64(0));
    if (db_.inTransaction()) return;
    // Outside a transaction every note left stands for a change that is in the file for good.
    db_.run("DELETE FROM standing_changes");
    changes_.clear();
}

void Standings::settle() {
    catchUp();
}

std::int64_t Standings::size(const std::string& board) {
    catchUp();
    return static_cast<std::int64_t>(order(board).size());
}

std::int64_t Standings::ahead(const std::string& board, Entry entry) {
    catchUp();
    return static_cast<std::int64_t>(order(board).order_of_key(keyOf(entry)));
}

std::optional<Standings::Entry> Standings::at(const std::string& board, std::int64_t place) {
    catchUp();
    const Order& entries = order(board);
    if (place < 0 || place >= std::ssize(entries)) return std::nullopt;
    const auto [negated, character] = *entries.find_by_order(place);
    return Entry{-negated, character};
}

}  // namespace hw::server
