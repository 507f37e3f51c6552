#include "server/database.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <unordered_set>

#include "platform/base/log.hpp"
#include "platform/text/unicode.hpp"
#include "server/standings.hpp"

namespace hw::server {
namespace {

constexpr int kSchemaVersion = 5;
/// How often the log is copied into the database file. A checkpoint in a commit made its save wait some 10 ms.
constexpr auto kCheckpointPeriod = std::chrono::milliseconds(500);
/// And while the log is too long, so that little is left to copy when the serving thread empties it.
constexpr auto kHurriedCheckpointPeriod = std::chrono::milliseconds(5);
constexpr int kMostPagesLeftToCopy = 256;
constexpr int kBusyMilliseconds = 1000;
/// How long the serving thread retries a file that another connection holds busy, such as a copy of the log that
/// takes the file's locks for a moment. Longer would hold up every answer behind it.
constexpr int kServingBusyMilliseconds = 200;
constexpr const char* kSchema = R"(
BEGIN;
CREATE TABLE accounts (
    id TEXT PRIMARY KEY,
    user_name TEXT UNIQUE,     -- null for a computer-made rival, who cannot log in
    password_hash TEXT,
    token_hash TEXT UNIQUE,    -- of the newest login's token
    token_expiry INTEGER,      -- when that token stops resuming a session
    token_since INTEGER,       -- when the password was given that began its line of tokens
    display_name TEXT UNIQUE,  -- null until chosen
    display_skeleton TEXT,     -- what it looks like: no new name may share it, though two old names may
    last_seen INTEGER,
    reset_day INTEGER,
    removal_day INTEGER);
CREATE TABLE characters (
    id INTEGER PRIMARY KEY,
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    key TEXT NOT NULL,
    nickname TEXT NOT NULL,
    UNIQUE (account, key),
    UNIQUE (account, nickname));
CREATE TABLE records (
    character INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
    name TEXT NOT NULL,
    json TEXT NOT NULL,
    PRIMARY KEY (character, name)) WITHOUT ROWID;
CREATE TABLE items (
    character INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
    kind TEXT NOT NULL,
    slot INTEGER NOT NULL,
    json TEXT NOT NULL,
    PRIMARY KEY (character, kind, slot)) WITHOUT ROWID;
CREATE TABLE scores (
    character INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
    board TEXT NOT NULL,
    score INTEGER NOT NULL,
    PRIMARY KEY (character, board)) WITHOUT ROWID;
CREATE INDEX standings ON scores (board, score DESC, character);
CREATE TABLE mail (
    character INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
    expiry INTEGER NOT NULL,
    type TEXT NOT NULL,
    name TEXT NOT NULL,
    description TEXT NOT NULL,
    PRIMARY KEY (character, expiry)) WITHOUT ROWID;
CREATE TABLE used_coupons (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    code TEXT NOT NULL,
    PRIMARY KEY (account, code)) WITHOUT ROWID;
CREATE TABLE friends (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    other TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    status TEXT NOT NULL,
    UNIQUE (account, other));
CREATE TABLE teams (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    type TEXT NOT NULL,
    owner TEXT NOT NULL);
CREATE TABLE members (
    team TEXT NOT NULL REFERENCES teams ON DELETE CASCADE,
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    UNIQUE (team, account));
CREATE INDEX memberships ON members (account);
CREATE INDEX look_alikes ON accounts (display_skeleton);
PRAGMA user_version = 5;
COMMIT;
)";

/// Tables added since the first schema, made in any file that lacks them.
constexpr const char* kLaterTables = R"(
CREATE TABLE IF NOT EXISTS invitations (
    team TEXT NOT NULL REFERENCES teams ON DELETE CASCADE,
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    UNIQUE (team, account));
CREATE TABLE IF NOT EXISTS open_teams (
    team TEXT PRIMARY KEY REFERENCES teams ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS known_addresses (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    address TEXT NOT NULL,
    since INTEGER NOT NULL,    -- the last login from it
    PRIMARY KEY (account, address)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS declined_friends (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,    -- who declined
    asker TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    until INTEGER NOT NULL,    -- when the asker may ask again
    PRIMARY KEY (account, asker)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS friend_requests (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,    -- who is asked
    other TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,      -- who asks
    network TEXT NOT NULL,    -- that it was asked from
    PRIMARY KEY (account, other)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS requests_by_network ON friend_requests (account, network);
CREATE INDEX IF NOT EXISTS declines_by_expiry ON declined_friends (until);
CREATE INDEX IF NOT EXISTS teams_by_type ON teams (type);
CREATE TABLE IF NOT EXISTS arena_matches (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    board TEXT NOT NULL,          -- the rating they count toward
    matches INTEGER NOT NULL,     -- seen since its last accepted post
    PRIMARY KEY (account, board)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS arena_opponents (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    board TEXT NOT NULL,
    opponent TEXT NOT NULL,       -- met since that rating's last accepted post, and counted in arena_matches
    PRIMARY KEY (account, board, opponent)) WITHOUT ROWID;
)";

/// Brings a database of each older version up to the next. A token of a version-1 database has no expiry, and one of
/// version 2 no beginning, so it resumes nothing: its player logs in again. Version 4 composes the names, in
/// `composeStoredNames`, and version 5 stores the skeletons of kingdom names as they are now made, whatever the case of
/// their letters, in `storeSkeletons`; those steps end in code.
constexpr const char* kUpgrades[] = {
    "BEGIN; ALTER TABLE accounts ADD COLUMN token_expiry INTEGER; PRAGMA user_version = 2; COMMIT;",
    "BEGIN; ALTER TABLE accounts ADD COLUMN token_since INTEGER; PRAGMA user_version = 3; COMMIT;",
    "BEGIN; ALTER TABLE accounts ADD COLUMN display_skeleton TEXT; "
    "CREATE INDEX look_alikes ON accounts (display_skeleton);",
    "BEGIN;",
};
constexpr int kFirstComposed = 4;
constexpr int kFirstWithSkeletonsOfAnyCase = 5;

int bindValue(sqlite3_stmt* statement, int index, const Json& value) {
    if (value.isNull()) return sqlite3_bind_null(statement, index);
    if (value.isNumber()) return sqlite3_bind_int64(statement, index, value.asInt64());
    const std::string& text = value.asString();
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Json column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return std::string(text, sqlite3_column_bytes(statement, index));
        }
    }
}

}  // namespace

void Database::Closer::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::string& file, std::int64_t mostLogBytes) : file_(file.empty() ? ":memory:" : file) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file_.c_str(), &opened);
    connection_.reset(opened);
    check(result);
    if (file.empty()) run("PRAGMA locking_mode = EXCLUSIVE");
    if (!file.empty()) lockFile();
    run("PRAGMA journal_mode = WAL");
    // A full sync of each grouped commit costs hundreds of milliseconds on common disks, so an answered save
    // survives the server being killed, not a power cut.
    run("PRAGMA synchronous = NORMAL");
    run("PRAGMA foreign_keys = ON");
    run("PRAGMA temp_store = MEMORY");
    prepareSchema();
    standings_ = std::make_unique<Standings>(*this, connection_.get());
    if (file.empty()) return;

    run("PRAGMA wal_autocheckpoint = 0");
    sqlite3_busy_timeout(connection_.get(), kServingBusyMilliseconds);
    // After a checkpoint that starts the log afresh, its next commit cuts the file back to this length: a truncate,
    // which costs next to nothing, unlike emptying it, which the next writes must then grow again.
    const std::string limit = fmt::format("PRAGMA journal_size_limit = {}", mostLogBytes);
    check(sqlite3_exec(connection_.get(), limit.c_str(), nullptr, nullptr, nullptr));
    mostLogPages_ = std::max<std::int64_t>(1, mostLogBytes / value("PRAGMA page_size").asInt64(4096));
    sqlite3_wal_hook(
        connection_.get(),
        [](void* pages, sqlite3*, const char*, int logPages) {
            *static_cast<int*>(pages) = logPages;
            return SQLITE_OK;
        },
        &logPages_);
    sqlite3* other = nullptr;
    const int secondResult = sqlite3_open(file_.c_str(), &other);
    checkpointer_.reset(other);
    if (secondResult != SQLITE_OK) throw DatabaseError(fmt::format("Cannot use {}: {}", file_, sqlite3_errmsg(other)));
    sqlite3_busy_timeout(other, kBusyMilliseconds);
    // A connection that has never read the file does not know that it has a log, and copies nothing.
    sqlite3_exec(other, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    checkpointThread_ = std::thread([this] {
        std::unique_lock lock(checkpointMutex_);
        const auto period = [this] { return logLong_ ? kHurriedCheckpointPeriod : kCheckpointPeriod; };
        while (!checkpointWake_.wait_for(lock, period(), [this] { return stopping_; })) checkpointNow();
    });
}

Database::~Database() {
    if (checkpointThread_.joinable()) {
        {
            const std::scoped_lock lock(checkpointMutex_);
            stopping_ = true;
        }
        checkpointWake_.notify_all();
        checkpointThread_.join();
    }
    checkpointer_.reset();
    if (lock_ >= 0) close(lock_);
}

/// Keeps out a second server, whose sessions and matches this one would not know of. SQLite's own locks are of
/// another kind, so this one does not get in their way.
void Database::lockFile() {
    lock_ = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock_ >= 0 && flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        throw DatabaseError(fmt::format("{} is in use by another server", file_));
    }
}

void Database::checkpointNow() {
    // Passive: it copies what no reader needs and never holds up the serving thread's writes.
    int logged = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(checkpointer_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) ==
            SQLITE_OK &&
        copied == logged) {
        copiedPages_ = copied;
    }
}

/// The copies on the other thread alone would leave the log ever longer: the serving thread commits while they run,
/// and so never finds it all copied, which is when it would start the log afresh. Once the log is long, the other
/// thread copies more often, and when it has just copied nearly all of it, this thread copies the rest, so that its
/// next commit writes the log from the start again. That holds it up for some 10 ms. A log half as long again as its
/// bound is copied however much is left, so that with the commits around it the file stays within twice its bound.
void Database::shortenLog() {
    if (!checkpointer_) return;
    logLong_ = logPages_ >= mostLogPages_;
    if (!logLong_) return;
    // Held by the other thread while it copies, when a checkpoint here could not start anyway.
    const std::unique_lock copying(checkpointMutex_, std::try_to_lock);
    if (!copying) return;
    const bool littleLeft = copiedPages_ <= logPages_ && logPages_ - copiedPages_ <= kMostPagesLeftToCopy;
    if (!littleLeft && 2 * logPages_ < 3 * mostLogPages_) return;
    if (sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) ==
        SQLITE_OK) {
        logPages_ = copiedPages_ = 0;
        logLong_ = false;
    }
}

void Database::prepareSchema() {
    const int version = value("PRAGMA user_version").asInt();
    if (version > kSchemaVersion) throw DatabaseError(fmt::format("{} was written by a newer version", file_));
    if (version == 0) {
        check(sqlite3_exec(connection_.get(), kSchema, nullptr, nullptr, nullptr));
    } else {
        for (int from = version; from < kSchemaVersion; ++from) {
            check(sqlite3_exec(connection_.get(), kUpgrades[from - 1], nullptr, nullptr, nullptr));
            const int to = from + 1;
            if (to == kFirstComposed) composeStoredNames();
            if (to == kFirstWithSkeletonsOfAnyCase) storeSkeletons();
            if (to < kFirstComposed) continue;
            const std::string done = fmt::format("PRAGMA user_version = {}; COMMIT;", to);
            check(sqlite3_exec(connection_.get(), done.c_str(), nullptr, nullptr, nullptr));
        }
    }
    check(sqlite3_exec(connection_.get(), kLaterTables, nullptr, nullptr, nullptr));
}

/// Names stored before they were composed are composed now. A name that two accounts' names would both become is
/// left to neither: both keep what they had, as nothing stored is renamed, and the skeleton that they share keeps new
/// names off both. The same holds for the heroes of an account.
void Database::composeStoredNames() {
    const auto composeEach = [this](const Json::Array& named, const char* column, auto update) {
        std::map<std::pair<std::string, std::string>, int> holders;  // by owner and composed name
        for (const Json& row : named) ++holders[{row["owner"].asString(), composed(row[column].asString())}];
        for (const Json& row : named) {
            const std::string& name = row[column].asString();
            const std::string made = composed(name);
            update(row, holders[{row["owner"].asString(), made}] == 1 ? made : name);
        }
    };
    composeEach(rows("SELECT id, '' AS owner, display_name FROM accounts WHERE display_name IS NOT NULL"),
                "display_name", [this](const Json& row, const std::string& name) {
                    run("UPDATE accounts SET display_name = ? WHERE id = ?", {name, row["id"]});
                });
    composeEach(rows("SELECT id, account AS owner, nickname FROM characters"), "nickname",
                [this](const Json& row, const std::string& name) {
                    run("UPDATE characters SET nickname = ? WHERE id = ?", {name, row["id"]});
                });
    for (const Json& team : rows("SELECT id, name FROM teams"))
        run("UPDATE teams SET name = ? WHERE id = ?", {composed(team["name"].asString()), team["id"]});
}

/// Every kingdom name gets its skeleton anew; two old names that now look alike both keep theirs. A name whose
/// skeleton ICU cannot make keeps off its exact copy alone.
void Database::storeSkeletons() {
    for (const Json& row : rows("SELECT id, display_name FROM accounts WHERE display_name IS NOT NULL")) {
        const std::string& name = row["display_name"].asString();
        run("UPDATE accounts SET display_skeleton = ? WHERE id = ?",
            {lookAlikeSkeleton(composed(name)).value_or(name), row["id"]});
    }
}

void Database::check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    // Another server is kept out by the lock on the file; this is a connection that held the file for too long.
    if (result == SQLITE_BUSY)
        throw DatabaseError(fmt::format("{} stayed busy for {} ms", file_, kServingBusyMilliseconds));
    // The file, the disk and the memory are the server's; a constraint or a value that does not fit may be a message's.
    constexpr int kServersOwn[] = {SQLITE_FULL,     SQLITE_IOERR,   SQLITE_LOCKED,   SQLITE_NOMEM,
                                   SQLITE_READONLY, SQLITE_CORRUPT, SQLITE_CANTOPEN, SQLITE_NOTADB,
                                   SQLITE_PROTOCOL, SQLITE_PERM,    SQLITE_NOLFS};
    constexpr int kUnwritable[] = {SQLITE_FULL, SQLITE_IOERR, SQLITE_READONLY, SQLITE_PERM};
    throw DatabaseError(fmt::format("Cannot use {}: {}", file_, sqlite3_errmsg(connection_.get())),
                        std::ranges::count(kServersOwn, result & 0xff) > 0,
                        std::ranges::count(kUnwritable, result & 0xff) > 0);
}

namespace {

struct PreparedStatements {
    std::mutex mutex;
    std::vector<std::string> texts;
    std::unordered_set<std::string> seen;
};

/// Never destroyed: a server that outlives the program's statics (one held in a static, as a fuzz target's is) still
/// prepares statements as it closes.
PreparedStatements& prepared() {
    static auto* const statements = new PreparedStatements;
    return *statements;
}

}  // namespace

std::vector<std::string> Database::preparedStatements() {
    PreparedStatements& statements = prepared();
    const std::scoped_lock lock(statements.mutex);
    return statements.texts;
}

sqlite3_stmt* Database::prepare(Sql sql) {
    auto& kept = statements_[sql.text];
    if (!kept) {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(connection_.get(), sql.text, -1, &statement, nullptr));
        kept.reset(statement);
        // Kept so that a test can hold every statement that the server runs to the plans that it may take.
        PreparedStatements& statements = prepared();
        const std::scoped_lock lock(statements.mutex);
        if (statements.seen.insert(sql.text).second) statements.texts.emplace_back(sql.text);
    }
    return kept.get();
}

void Database::each(Sql sql, Parameters parameters, const std::function<void(Json& row)>& take) {
    sqlite3_stmt* statement = prepare(sql);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> resetAfterwards(statement, sqlite3_reset);
    int index = 0;
    for (const Json& parameter : parameters) check(bindValue(statement, ++index, parameter));

    int result = 0;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Json row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            row.set(sqlite3_column_name(statement, i), column(statement, i));
        }
        take(row);
    }
    check(result);
}

Json::Array Database::rows(Sql sql, Parameters parameters) {
    Json::Array found;
    each(sql, parameters, [&found](Json& row) { found.push_back(std::move(row)); });
    return found;
}

int Database::run(Sql sql, Parameters parameters) {
    rows(sql, parameters);
    return sqlite3_changes(connection_.get());
}

Json Database::row(Sql sql, Parameters parameters) {
    Json::Array found = rows(sql, parameters);
    return found.empty() ? Json() : std::move(found.front());
}

Json Database::value(Sql sql, Parameters parameters) {
    const Json first = row(sql, parameters);
    return first.isNull() ? Json() : first.members().front().second;
}

std::int64_t Database::bytesInUse() {
    const std::int64_t pages = value("PRAGMA page_count").asInt64() - value("PRAGMA freelist_count").asInt64();
    return pages * value("PRAGMA page_size").asInt64();
}

std::vector<std::string> Database::texts(Sql sql, Parameters parameters) {
    std::vector<std::string> found;
    for (const Json& each : rows(sql, parameters)) found.push_back(each.members().front().second.asString());
    return found;
}

bool Database::inTransaction() const {
    return sqlite3_get_autocommit(connection_.get()) == 0;
}

void Database::commit() {
    if (!inTransaction()) return;
    try {
        run("COMMIT");
    } catch (const DatabaseError&) {
        sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        ++losses_;
        throw;
    }
    // Before the count of writes is taken: forgetting the notes of the rankings' changes is a write too.
    standings_->settle();
    keptWrites_ = writes();
    ++commits_;
}

bool Database::saveNow() {
    bool saved = true;
    try {
        commit();
    } catch (const DatabaseError& failure) {
        if (!failure.unwritable) throw;
        Log::error("Saving failed: {}", failure.what());
        saved = false;
    }
    run("BEGIN IMMEDIATE");
    run("SAVEPOINT job");
    return saved;
}

std::int64_t Database::writes() const {
    return sqlite3_total_changes64(connection_.get());
}

}  // namespace hw::server
