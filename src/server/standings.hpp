#pragma once

#include <sqlite3.h>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hw::server {

class Database;

/// The order of every ranking's entries, kept in memory beside the table of scores, so that a rank and the entry at
/// a place cost the logarithm of the ranking's length; the database has no count of what lies ahead of a row, and
/// counting it grew with every rated character.
///
/// It follows the table itself, through triggers, whatever statement changes it (a removed character or account
/// takes its scores with it), and what a transaction or one of its savepoints rolls back is undone here as well:
/// each change is noted in a table of the connection's own, and the notes that a rollback took away name the
/// changes to undo.
class Standings {
public:
    /// Best first: the higher score, then, of equal scores, the older character.
    struct Entry {
        std::int64_t score;
        std::int64_t character;
        auto operator<=>(const Entry&) const = default;
    };

    /// Installs the triggers on `connection` and reads the table once.
    Standings(Database& db, sqlite3* connection);

    /// How many entries the ranking has.
    std::int64_t size(const std::string& board);
    /// How many are ahead of the entry, whether or not it is in the ranking.
    std::int64_t ahead(const std::string& board, Entry entry);
    /// The entry at a place, counted from 0.
    std::optional<Entry> at(const std::string& board, std::int64_t place);

    /// Forgets the notes of what has been committed for good; called after each commit.
    void settle();

private:
    /// Ordered by a key that sorts best first.
    using Order = __gnu_pbds::tree<std::pair<std::int64_t, std::int64_t>, __gnu_pbds::null_type,
                                   std::less<std::pair<std::int64_t, std::int64_t>>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;
    struct Change {
        bool added;
        std::string board;
        Entry entry;
    };

    static void changed(sqlite3_context* call, int count, sqlite3_value** values);
    void apply(const Change& change, bool forward);
    /// Undoes the changes whose notes are gone, those after the `kept`th.
    void undoAfter(std::int64_t kept);
    /// Brings the order up to what the table holds now.
    void catchUp();
    Order& order(const std::string& board) { return orders_[board]; }

    Database& db_;
    std::map<std::string, Order, std::less<>> orders_;
    /// The changes since the notes were last cleared; the one noted as number n is at n - 1.
    std::vector<Change> changes_;
};

}  // namespace hw::server
