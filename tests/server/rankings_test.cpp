// The rankings' order, kept beside the table of scores, and the pages read from it.

#include <fmt/format.h>

#include "server/character.hpp"
#include "server/context.hpp"
#include "server/database.hpp"
#include "server/server_test.hpp"
#include "server/standings.hpp"

namespace hw {
namespace {

using server::Database;
using server::Standings;

/// Two boards of characters on three accounts, with ties, read back as the table holds them.
class RankingOrder : public testing::Test {
protected:
    RankingOrder() {
        db.run("INSERT INTO accounts (id) VALUES ('a'), ('b'), ('c')");
        for (int id = 1; id <= 9; ++id) {
            db.run("INSERT INTO characters VALUES (?, ?, ?, ?)",
                   {id, std::string(1, "abc"[(id - 1) / 3]), fmt::format("k{}", id), fmt::format("n{}", id)});
            db.run("INSERT INTO scores VALUES (?, 'Power', ?)", {id, 100 * (id % 4)});
            if (id % 2 == 1) db.run("INSERT INTO scores VALUES (?, 'AutoScore', ?)", {id, 1000 + id});
        }
    }

    /// Holds every answer of the order to what the table holds.
    void expectTheTable(const std::string& step) {
        for (const char* board : {"Power", "AutoScore"}) {
            std::vector<Standings::Entry> table;
            for (const Json& row :
                 db.rows("SELECT score, character FROM scores WHERE board = ? ORDER BY score DESC, character", {board}))
                table.push_back({row["score"].asInt64(), row["character"].asInt64()});
            Standings& order = db.standings();
            ASSERT_EQ(order.size(board), std::ssize(table)) << step << " " << board;
            for (std::size_t place = 0; place < table.size(); ++place) {
                EXPECT_EQ(order.at(board, static_cast<std::int64_t>(place)), table[place])
                    << step << " " << board << " " << place;
                EXPECT_EQ(order.ahead(board, table[place]), static_cast<std::int64_t>(place)) << step << " " << board;
            }
            EXPECT_FALSE(order.at(board, std::ssize(table)));
            // One that is not ranked stands behind those that are better, or as good and older.
            EXPECT_EQ(order.ahead(board, {300, 5}),
                      std::ranges::count_if(table,
                                            [](const Standings::Entry& each) {
                                                return each.score > 300 || (each.score == 300 && each.character < 5);
                                            }))
                << step;
        }
    }

    Database db{""};
};

TEST_F(RankingOrder, FollowsEveryChangeOfTheTableAndEveryRollback) {
    expectTheTable("read at the start");
    db.run("UPDATE scores SET score = 250 WHERE character = 2 AND board = 'Power'");
    db.run("INSERT OR REPLACE INTO scores VALUES (3, 'Power', 0)");
    db.run("INSERT INTO scores VALUES (2, 'AutoScore', 1009) ON CONFLICT DO UPDATE SET score = excluded.score");
    expectTheTable("changed");
    db.run("DELETE FROM characters WHERE id = 5");
    db.run("DELETE FROM accounts WHERE id = 'c'");
    expectTheTable("removed with their characters and accounts");

    db.run("BEGIN");
    db.run("SAVEPOINT kept");
    db.run("UPDATE scores SET score = score + 1000 WHERE board = 'Power' AND character = 1");
    db.run("SAVEPOINT job");
    db.run("DELETE FROM scores WHERE character = 2");
    db.run("INSERT OR REPLACE INTO scores VALUES (4, 'AutoScore', 5)");
    expectTheTable("inside a savepoint");
    db.run("ROLLBACK TO job");
    db.run("RELEASE job");
    expectTheTable("after a savepoint's rollback");
    db.run("INSERT INTO scores VALUES (6, 'AutoScore', 1)");
    db.run("RELEASE kept");
    db.commit();
    expectTheTable("committed");

    db.run("BEGIN");
    db.run("DELETE FROM scores WHERE board = 'AutoScore'");
    db.run("UPDATE scores SET score = 7 WHERE character = 4");
    db.run("ROLLBACK");
    expectTheTable("after a transaction's rollback");
    // A savepoint rolled back and followed at once by changes of its own.
    db.run("BEGIN");
    db.run("SAVEPOINT job");
    db.run("DELETE FROM scores WHERE character = 1");
    db.run("ROLLBACK TO job");
    db.run("UPDATE scores SET score = 9 WHERE character = 4 AND board = 'Power'");
    db.run("RELEASE job");
    db.commit();
    expectTheTable("changed after a rollback");
}

TEST_F(RankingOrder, IsReadAgainFromTheFile) {
    const std::string file = testing::TempDir() + "rankings-order.db";
    std::remove(file.c_str());
    {
        Database written(file);
        written.run("INSERT INTO accounts (id) VALUES ('a')");
        written.run("INSERT INTO characters VALUES (1, 'a', 'k', 'n'), (2, 'a', 'l', 'm')");
        written.run("INSERT INTO scores VALUES (1, 'Power', 5), (2, 'Power', 7)");
    }
    Database opened(file);
    EXPECT_EQ(opened.standings().size("Power"), 2);
    EXPECT_EQ(opened.standings().at("Power", 0), (Standings::Entry{7, 2}));
    std::remove(file.c_str());
}

/// Forty rated heroes of accounts that do not log in, in pairs of equal ratings, beside the server's rivals.
class RatingPages : public ServerTest {
protected:
    RatingPages() {
        server.perform([](server::Context& context) {
            for (int i = 0; i < 40; ++i) {
                const std::string account = fmt::format("ranked{}", i);
                context.db.run("INSERT INTO accounts (id, user_name) VALUES (?, ?)", {account, account});
                server::Character::create(context.db, account, "Zero", "Ranked", Json::object())
                    .setScore("AutoScore", 2000 + i / 2 * 10);
            }
        });
    }

    void rateAnn(int score) {
        server.perform([&](server::Context& context) {
            server::Character::withKey(context.db, ann.userId(), "Zero").setScore("AutoScore", score);
        });
    }
    Json::Array page() { return ann.event("getRating", {{"Kind", 2}, {"StringNumber", "Zero"}})["Rank"].items(); }

    /// How many stand ahead of Ann's hero, counted the long way: those rated higher, and those rated as high that are
    /// older.
    int aheadOfAnn(int score) {
        Json ahead;
        server.perform([&](server::Context& context) {
            const std::int64_t hers = server::Character::withKey(context.db, ann.userId(), "Zero").id;
            ahead = context.db.value(
                "SELECT count(*) FROM scores WHERE board = 'AutoScore' AND (score > ?1 OR (score = ?1 AND character < "
                "?2))",
                {score, hers});
        });
        return ahead.asInt();
    }
};

TEST_F(RatingPages, APageIsTheTenAroundTheAskerNumberedFromTheTop) {
    const auto total = [&] {
        Json count;
        server.perform([&](server::Context& context) {
            count = context.db.value("SELECT count(*) FROM scores WHERE board = 'AutoScore'");
        });
        return count.asInt();
    };
    // Unrated, the asker sees the end of the list.
    Json::Array entries = page();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.back()["rank"], Json(total()));

    // Rated, it stands sixth of its page, ahead of the younger pair that it ties with.
    rateAnn(2150);
    entries = page();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[5]["userId"], Json(ann.userId()));
    EXPECT_EQ(entries[4]["AutoScore"], Json(2160));
    EXPECT_EQ(entries[6]["AutoScore"], Json(2150));
    const int ahead = aheadOfAnn(2150);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]["rank"], Json(ahead - 4 + static_cast<int>(i))) << i;

    // At the top, the page starts with it, at rank 1.
    rateAnn(1'000'000);
    entries = page();
    EXPECT_EQ(entries.front()["userId"], Json(ann.userId()));
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]["rank"], Json(static_cast<int>(i) + 1)) << i;
}

}  // namespace
}  // namespace hw
