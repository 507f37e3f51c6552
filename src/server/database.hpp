#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/base/json.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace hw::server {

class Standings;

struct DatabaseError : std::runtime_error {
    explicit DatabaseError(const std::string& what, bool serversOwn = true, bool unwritable = false)
        : std::runtime_error(what), serversOwn(serversOwn), unwritable(unwritable) {}
    /// A fault of the server's own, such as a full disk or a file held busy, which no peer's message is to blame for;
    /// false for what a statement made of a message's values may have caused.
    bool serversOwn;
    /// The disk takes nothing now (it is full, read-only or failing): players are told that nothing can be saved.
    bool unwritable;
};

/// The server's SQLite file. Values go in as bound parameters, and rows come out as objects keyed by column name.
class Database {
public:
    /// Only a literal converts to this, so no outside text can become part of a statement.
    struct Sql {
        consteval Sql(const char* text) : text(text) {}
        const char* text;
    };
    using Parameters = std::initializer_list<Json>;

    /// What the log may hold before it is folded into the file and started afresh: the file stays about this long.
    static constexpr std::int64_t kMostLogBytes = 64 << 20;

    /// Opens or makes the file; an empty name keeps everything in memory.
    explicit Database(const std::string& file, std::int64_t mostLogBytes = kMostLogBytes);
    ~Database();

    /// Returns how many rows changed.
    int run(Sql sql, Parameters parameters = {});
    Json::Array rows(Sql sql, Parameters parameters = {});
    /// Each row in turn, none of them kept: for reads too long to hold at once.
    void each(Sql sql, Parameters parameters, const std::function<void(Json& row)>& take);
    /// The first row, or null.
    Json row(Sql sql, Parameters parameters = {});
    /// The first column of the first row, or null.
    Json value(Sql sql, Parameters parameters = {});
    /// The first column of every row.
    std::vector<std::string> texts(Sql sql, Parameters parameters = {});

    /// What the data takes of the file, with what its log holds for it and without its free pages.
    std::int64_t bytesInUse();

    /// The order of the rankings, as the table of scores holds it now.
    Standings& standings() { return *standings_; }

    /// Every statement that a database of this process has prepared, in the order first prepared.
    static std::vector<std::string> preparedStatements();

    bool inTransaction() const;
    /// Ends the open transaction, if any; when that fails it is rolled back.
    void commit();
    /// Commits the open transaction from inside the savepoint `job` of a request, and opens the next one with the
    /// same savepoint, so that the request knows that what it wrote is kept before it acts on it. False when the disk
    /// took nothing: the transaction is rolled back (and counted in `losses`), and the next one opened all the same.
    bool saveNow();
    /// Rows changed since the file was opened, and how many of those the last commit kept.
    std::int64_t writes() const;
    std::int64_t keptWrites() const { return keptWrites_; }
    /// Transactions committed, and transactions lost as their commit failed, since the file was opened.
    std::int64_t commits() const { return commits_; }
    std::int64_t losses() const { return losses_; }
    /// Folds a log that has grown long into the file, so that it starts afresh; best called when no answer waits.
    void shortenLog();

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    void prepareSchema();
    void composeStoredNames();
    void storeSkeletons();
    void lockFile();
    void checkpointNow();
    sqlite3_stmt* prepare(Sql sql);
    void check(int result) const;

    std::string file_;
    std::unique_ptr<sqlite3, Closer> connection_;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> statements_;
    std::unique_ptr<Standings> standings_;
    int lock_ = -1;
    int logPages_ = 0;  ///< in the log after the last commit
    std::int64_t keptWrites_ = 0;
    std::int64_t commits_ = 0;
    std::int64_t losses_ = 0;
    std::int64_t mostLogPages_ = 0;
    std::atomic<bool> logLong_ = false;
    int copiedPages_ = 0;  ///< by the other thread's last copy, if it copied all that it found; under the mutex
    /// Copies the log into the file on a connection and thread of its own, so that no commit waits for that.
    std::unique_ptr<sqlite3, Closer> checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointThread_;
};

}  // namespace hw::server
