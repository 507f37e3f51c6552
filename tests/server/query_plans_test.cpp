// No statement that the server runs for a request reads more of the database as the number of accounts grows.
//
// The statements are every SQL text in the server's sources: the database takes literals only, so each one is
// written out there. What the server prepares while it serves players is held to that list too, so that a
// statement written in a shape that the reading below misses fails here rather than going unchecked. Each is then
// planned against a database of 100,000 accounts, and a plan fails that scans a table, or searches an index for
// a range that is not one player's own rows and is not cut short by a LIMIT.

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/storage/temporary_folder.hpp"
#include "server/database.hpp"
#include "server/server_test.hpp"

namespace hw {
namespace {

namespace fs = std::filesystem;

constexpr int kAccounts = 100'000;

/// What may read a whole table or a growing range: the line of its plan that does, and why.
struct Scanning {
    std::string plan;
    std::string why;
};
const std::map<std::string, Scanning, std::less<>> kMayScan = {
    {"SELECT board, score, character FROM scores",
     {"SCAN scores USING COVERING INDEX standings",
      "the rankings' order is read once, when the server starts, and then kept in memory"}},
    {"SELECT id, '' AS owner, display_name FROM accounts WHERE display_name IS NOT NULL",
     {"SCAN accounts", "composing the names of a database of version 3 or older, once, as it is upgraded"}},
    {"SELECT id, account AS owner, nickname FROM characters",
     {"SCAN characters USING COVERING INDEX sqlite_autoindex_characters_2",
      "the same upgrade, for the heroes' nicknames"}},
    {"SELECT id, name FROM teams", {"SCAN teams", "the same upgrade, for the teams' names"}},
    {"SELECT id, display_name FROM accounts WHERE display_name IS NOT NULL",
     {"SCAN accounts", "storing the kingdom names' skeletons, once, as a database of version 4 or older is upgraded"}},
    {"DELETE FROM teams WHERE type <> ?", {"SCAN teams", "world teams end when the server starts, once"}},
    {"DELETE FROM declined_friends WHERE until <= ?",
     {"SEARCH declined_friends USING COVERING INDEX declines_by_expiry (until<?)",
      "the declines that have expired since the last one, each read once: no more than the declines before wrote"}},
};

/// Columns whose value names one player, a hero, a team or a player's request: rows that share one are that
/// player's own, so their number does not grow with the accounts. And a kingdom name's skeleton, which no new name
/// may share: only names stored before the skeletons were made may look alike.
const std::set<std::string> kFewRows = {"account", "character", "other", "asker", "team", "owner", "display_skeleton"};

fs::path sourceTree() {
    for (fs::path folder = fs::read_symlink("/proc/self/exe").parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        if (fs::is_regular_file(folder / "src/server/database.cpp")) return folder;
    }
    return ".";
}

/// The string literals of a C++ source, those that stand side by side joined into one as the compiler joins them.
std::vector<std::string> literals(const std::string& code) {
    std::vector<std::string> found;
    bool joining = false;
    for (std::size_t at = 0; at < code.size();) {
        const char c = code[at];
        if (code.compare(at, 2, "//") == 0) {
            at = code.find('\n', at);
            if (at == std::string::npos) break;
        } else if (code.compare(at, 2, "/*") == 0) {
            at = code.find("*/", at) + 2;
        } else if (c == '\'' && at > 0 && std::isalnum(static_cast<unsigned char>(code[at - 1]))) {
            ++at;  // a digit separator
        } else if (c == '\'') {
            for (++at; at < code.size() && code[at] != '\''; ++at)
                if (code[at] == '\\') ++at;
            ++at;
            joining = false;
        } else if (c == 'R' && code.compare(at, 2, "R\"") == 0) {
            const std::size_t open = code.find('(', at);
            const std::string end = ")" + code.substr(at + 2, open - at - 2) + "\"";
            const std::size_t close = code.find(end, open);
            found.push_back(code.substr(open + 1, close - open - 1));
            at = close + end.size();
            joining = false;
        } else if (c == '"') {
            std::string text;
            for (++at; at < code.size() && code[at] != '"'; ++at) {
                if (code[at] == '\\') {
                    ++at;
                    text += code[at] == 'n' ? '\n' : code[at];
                } else {
                    text += code[at];
                }
            }
            ++at;
            if (joining) {
                found.back() += text;
            } else {
                found.push_back(text);
            }
            joining = true;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) joining = false;
            ++at;
        }
    }
    return found;
}

bool isStatement(const std::string& text) {
    static const std::regex statement(R"(^\s*(SELECT|INSERT|UPDATE|DELETE|WITH|REPLACE)\s)", std::regex::icase);
    return std::regex_search(text, statement);
}

std::set<std::string> statementsIn(const fs::path& folder) {
    std::set<std::string> statements;
    for (const auto& file : fs::directory_iterator(folder)) {
        std::ifstream in(file.path());
        std::stringstream code;
        code << in.rdbuf();
        for (const std::string& text : literals(code.str()))
            if (isStatement(text)) statements.insert(text);
    }
    return statements;
}

/// A database of the server's own schema with many accounts, each with a hero, scores, items, friends and teams.
class ManyAccounts {
public:
    ManyAccounts() {
        { server::Database made(folder_.file("many.db")); }
        sqlite3_open(folder_.file("many.db").c_str(), &connection_);
        exec(fmt::format(R"(
            BEGIN;
            CREATE TEMP TABLE n (i INTEGER PRIMARY KEY);
            WITH RECURSIVE numbers(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM numbers WHERE i < {})
                INSERT INTO n SELECT i FROM numbers;
            INSERT INTO accounts (id, user_name, password_hash, token_hash, token_expiry, token_since, display_name,
                                  display_skeleton, last_seen)
                SELECT 'a' || i, 'user' || i, 'hash', 'token' || i, 0, 0, 'land' || i, 'land' || i, i FROM n;
            INSERT INTO characters SELECT i, 'a' || i, 'Zero', 'hero' || i FROM n;
            INSERT INTO records SELECT i, 'General', '"1/0/0/0/"' FROM n;
            INSERT INTO items SELECT i, 'EQUIP', 0, '{{}}' FROM n;
            INSERT INTO scores SELECT i, board, i % 5000 FROM n,
                (SELECT 'DefenceScore' AS board UNION ALL SELECT 'AutoScore' UNION ALL SELECT 'HandScore'
                 UNION ALL SELECT 'Power');
            INSERT INTO mail SELECT i, i, 'GOLD', 'Gold', '' FROM n;
            INSERT INTO friends SELECT 'a' || i, 'a' || (i % {} + 1), 'accepted' FROM n;
            INSERT INTO teams SELECT 't' || i, 'team' || i, CASE WHEN i % 2 THEN 'World' ELSE 'Party' END, 'a' || i
                FROM n WHERE i % 100 = 0;
            INSERT INTO members SELECT 't' || (i - i % 100 + 100), 'a' || i FROM n WHERE i < {};
            INSERT INTO known_addresses SELECT 'a' || i, '10.0.0.' || (i % 200), i FROM n;
            INSERT INTO arena_matches SELECT 'a' || i, 'AutoScore', 1 FROM n;
            INSERT INTO arena_opponents SELECT 'a' || i, 'AutoScore', 'a' || (i % {} + 1) FROM n;
            DROP TABLE n;
            COMMIT;
            CREATE TEMP TABLE standing_changes (number INTEGER PRIMARY KEY);
        )",
                         kAccounts, kAccounts, kAccounts - 100, kAccounts));
    }
    ~ManyAccounts() { sqlite3_close(connection_); }

    /// Each line of the statement's plan.
    std::vector<std::string> plan(const std::string& statement) {
        sqlite3_stmt* explained = nullptr;
        const std::string text = "EXPLAIN QUERY PLAN " + statement;
        if (sqlite3_prepare_v2(connection_, text.c_str(), -1, &explained, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(connection_));
        std::vector<std::string> lines;
        while (sqlite3_step(explained) == SQLITE_ROW)
            lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(explained, 3)));
        sqlite3_finalize(explained);
        return lines;
    }

    bool isTable(const std::string& name) {
        sqlite3_stmt* found = nullptr;
        sqlite3_prepare_v2(connection_,
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                           "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?1",
                           -1, &found, nullptr);
        sqlite3_bind_text(found, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        const bool table = sqlite3_step(found) == SQLITE_ROW;
        sqlite3_finalize(found);
        return table;
    }

    /// The columns of each unique index of a table, its primary key among them.
    std::vector<std::set<std::string>> uniqueKeys(const std::string& table) {
        std::vector<std::set<std::string>> keys;
        sqlite3_stmt* indexes = nullptr;
        sqlite3_prepare_v2(connection_,
                           "SELECT il.name, ii.name FROM pragma_index_list(?1) AS il, pragma_index_info(il.name) AS ii "
                           "WHERE il.\"unique\" ORDER BY il.name",
                           -1, &indexes, nullptr);
        sqlite3_bind_text(indexes, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        std::string last;
        while (sqlite3_step(indexes) == SQLITE_ROW) {
            const std::string index = reinterpret_cast<const char*>(sqlite3_column_text(indexes, 0));
            if (index != last) keys.emplace_back();
            last = index;
            keys.back().insert(reinterpret_cast<const char*>(sqlite3_column_text(indexes, 1)));
        }
        sqlite3_finalize(indexes);
        return keys;
    }

private:
    void exec(const std::string& script) {
        char* error = nullptr;
        if (sqlite3_exec(connection_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string what = error;
            sqlite3_free(error);
            throw std::runtime_error(what);
        }
    }

    TemporaryFolder folder_;
    sqlite3* connection_ = nullptr;
};

/// Why the plan reads more as the accounts grow, or nothing when it does not.
std::string growth(ManyAccounts& db, const std::string& statement) {
    static const std::regex scan(R"(^SCAN (\w+))");
    static const std::regex search(R"(^SEARCH (\w+) USING (AUTOMATIC )?.*\((.*)\)$)");
    static const std::regex equal(R"((\w+)=\?)");
    const std::vector<std::string> lines = db.plan(statement);
    const bool sorted = std::ranges::any_of(
        lines, [](const std::string& line) { return line.find("TEMP B-TREE") != std::string::npos; });
    static const std::regex cutShort(R"(\bLIMIT\b)", std::regex::icase);
    static const std::regex skipping(R"(\bOFFSET\b|\b(count|sum|max|min|total|avg|group_concat)\s*\()",
                                     std::regex::icase);
    // Rows that come in the index's order and stop at the limit are as many as the limit.
    const bool limited = std::regex_search(statement, cutShort) && !std::regex_search(statement, skipping) && !sorted;
    for (const std::string& line : lines) {
        std::smatch part;
        if (std::regex_search(line, part, scan) && db.isTable(part[1])) return line;
        if (!std::regex_match(line, part, search)) continue;
        if (part[2].matched) return line;  // an index made on the spot reads the whole table first
        std::set<std::string> pinned;
        const std::string constraints = part[3];
        for (auto each = std::sregex_iterator(constraints.begin(), constraints.end(), equal);
             each != std::sregex_iterator(); ++each)
            pinned.insert((*each)[1]);
        if (pinned.contains("rowid")) continue;
        if (std::ranges::any_of(pinned, [](const std::string& column) { return kFewRows.contains(column); })) continue;
        const auto keys = db.uniqueKeys(part[1]);
        if (std::ranges::any_of(keys, [&](const auto& key) { return std::ranges::includes(pinned, key); })) continue;
        if (!limited) return line;
    }
    return {};
}

TEST(QueryPlans, AReadThatGrowsIsToldFromOneThatDoesNot) {
    ManyAccounts db;
    const std::pair<const char*, bool> cases[] = {
        {"SELECT * FROM characters WHERE account = ?", false},
        {"SELECT score FROM scores WHERE character = ? AND board = ?", false},
        {"SELECT * FROM accounts WHERE user_name = ?", false},
        {"SELECT * FROM scores WHERE board = ? AND score < ? ORDER BY score DESC, character LIMIT ?", false},
        {"SELECT * FROM scores WHERE board = ? ORDER BY score DESC, character LIMIT ? OFFSET ?", true},
        {"SELECT count(*) FROM scores WHERE board = ? AND score > ?", true},
        {"SELECT * FROM scores WHERE board = ? ORDER BY character LIMIT ?", true},
        {"SELECT * FROM scores WHERE board = ?", true},
        {"SELECT * FROM accounts WHERE last_seen < ? LIMIT 5", true},
        {"SELECT * FROM members JOIN accounts ON accounts.id = members.account WHERE accounts.last_seen = ?", true},
    };
    for (const auto& [statement, grows] : cases) EXPECT_EQ(!growth(db, statement).empty(), grows) << statement;
}

TEST(QueryPlans, NoStatementReadsMoreAsTheAccountsGrow) {
    const std::set<std::string> statements = statementsIn(sourceTree() / "src/server");
    ASSERT_GT(statements.size(), 50u) << "the sources were not found under " << sourceTree();

    // What a day of play prepares is among them.
    {
        ErrorWatch errors;
        TestServer server;
        TestClient ann{server, {.userName = "Ann", .level = 30}};
        TestClient bob{server, {.userName = "Bob"}};
        ann.event("getRating", {{"Kind", 1}, {"StringNumber", "Zero"}});
        ann.event("GETSUNWI");
        ann.event("GPI", {{"ID", bob.userId()}, {"NickName", "Bob"}});
        ann.event("AUTO_RATING", {{"AutoScore", 1000}, {"Number", "Zero"}});
        ann.event("getPlayerFriends");
        ann.event("getInventory", {{"NickName", "Ann"}, {"Kinds", "EQUIP"}});
        ann.event("getMail", {{"NickName", "Zero"}});
    }
    // Test helpers that seed accounts work on the database too.
    const std::set<std::string> helpers = statementsIn(sourceTree() / "tests/support");
    for (const std::string& prepared : server::Database::preparedStatements()) {
        if (!isStatement(prepared) || helpers.contains(prepared)) continue;
        EXPECT_TRUE(statements.contains(prepared)) << "not found in the sources: " << prepared;
    }

    ManyAccounts db;
    std::set<std::string> scanning;
    for (const std::string& statement : statements) {
        const std::string why = growth(db, statement);
        if (why.empty()) continue;
        scanning.insert(statement);
        const auto listed = kMayScan.find(statement);
        EXPECT_EQ(listed == kMayScan.end() ? std::string() : listed->second.plan, why) << statement;
    }
    for (const auto& [statement, scan] : kMayScan)
        EXPECT_TRUE(scanning.contains(statement)) << "listed as scanning, but no longer does: " << statement;
}

}  // namespace
}  // namespace hw
