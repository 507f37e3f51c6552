// The database of the real server program under heavy saves and a busy file.

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/server_test.hpp"
#include "support/full_disk.hpp"
#include "support/guesser.hpp"
#include "support/in_process_server.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;
using namespace std::chrono_literals;

constexpr int kLogMegabytes = 2;

class Storage : public testing::Test {
protected:
    std::uintmax_t logBytes() const {
        std::error_code missing;
        const auto size = std::filesystem::file_size(home.file("server.db-wal"), missing);
        return missing ? 0 : size;
    }
    /// A defence record of the largest size that the server takes: some 40 KB to store.
    Json::Members largestDefence(int round) const {
        const auto record = [round](const char* type) {
            Json value = Json::object({{"type", type}, {"Round", round}});
            value.set("Pad", std::string(8 * 1024 - value.dump().size() - 16, 'x'));
            return value;
        };
        return {{"NickName", "Ann"},
                {"Army", record("Army")},
                {"Monster", record("Monster")},
                {"Tower", record("Tower")},
                {"TowerBatch", record("TowerBatch")},
                {"WisdomLevel", record("WisomSave")}};
    }

    TemporaryFolder home;
    ServerProcess process{home.path(), 0, flatOut(fmt::format(R"({{"databaseLogMegabytes": {}}})", kLogMegabytes))};
    TlsConnector connector{process.address(), home.file("known_servers")};
    TestClient ann{connector, {.userName = "Ann"}};
};

TEST_F(Storage, TheLogFileStaysWithinTwiceItsBoundUnderTheLargestSaves) {
    constexpr std::uintmax_t kBound = 2 * kLogMegabytes << 20;
    // Saves sent together share a commit, so each burst grows the log by a few megabytes at once.
    constexpr int kBursts = 6, kSavesInABurst = 40;
    int answered = 0, round = 0;
    for (int burst = 0; burst < kBursts; ++burst) {
        for (int i = 0; i < kSavesInABurst; ++i) {
            ann.session.send(Ask::event("setDefence", largestDefence(++round)),
                             [&answered](const BackendAnswer& answer) {
                                 EXPECT_FALSE(answer.hasErrors()) << answer.errorText();
                                 ++answered;
                             });
        }
        ASSERT_TRUE(ann.pollUntil([&] { return answered == round; }));
    }
    // The log starts afresh after a checkpoint, and the commit after that cuts the file back.
    const auto settled = std::chrono::steady_clock::now() + 5s;
    while (logBytes() > kBound && std::chrono::steady_clock::now() < settled) {
        ann.event("setGoods", {{"NickName", "Ann"}, {"Item", "12"}});
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LE(logBytes(), kBound);
    EXPECT_GT(logBytes(), 0u);
}

TEST_F(Storage, ABusyFileIsWaitedForBrieflyAndToldAsBusy) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(home.file("server.db").c_str(), &other), SQLITE_OK);
    const auto holdFor = [other](std::chrono::milliseconds time) {
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        std::this_thread::sleep_for(time);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    };
    const auto save = [this] { return ann.ask(Ask::event("setGoods", {{"NickName", "Ann"}, {"Item", "12"}})); };

    // Held for a moment, as a copy of the log may hold it: the save waits and goes through.
    std::jthread moment([&] { holdFor(60ms); });
    std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(save().hasErrors());
    moment.join();

    // Held until the save has been answered, however long the server waits: the save fails, and the log says why.
    // The file is the server's: however often that fails a link's requests, the link is not to blame.
    Guesser link(process.address(), "127.0.0.1");
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(save().hasErrors());
    for (int failed = 0; failed < 4; ++failed)
        EXPECT_EQ(link.ask("ping", {})["errors"], Json::parse(R"({"server":"FAILED"})")) << failed;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    EXPECT_FALSE(save().hasErrors());
    EXPECT_TRUE(link.ask("ping", {})["errors"].isNull());
    sqlite3_close(other);

    const std::string output = process.kill();
    EXPECT_NE(output.find("busy"), std::string::npos) << output;
    EXPECT_EQ(output.find("another server"), std::string::npos) << output;
}

// What a statement made of a message's values causes is the peer's to answer for; what the disk does is the server's,
// and a commit that the disk refused loses the whole transaction.
TEST(DatabaseErrors, ThePeersAreWhatAStatementCausedAndTheServersWhatTheDiskDid) {
    FullDisk disk;
    const TemporaryFolder home;
    server::Database db(home.file("server.db"));
    const auto failure = [](const std::function<void()>& statement) {
        try {
            statement();
        } catch (const server::DatabaseError& error) {
            return std::pair{error.serversOwn, error.unwritable};
        }
        ADD_FAILURE() << "nothing failed";
        return std::pair{false, false};
    };
    db.run("INSERT INTO accounts (id) VALUES ('ann')");
    EXPECT_EQ(failure([&] { db.run("INSERT INTO accounts (id) VALUES ('ann')"); }), std::pair(false, false));

    disk.fill();
    db.run("BEGIN IMMEDIATE");
    db.run("INSERT INTO accounts (id) VALUES ('bob')");
    EXPECT_EQ(failure([&] { db.commit(); }), std::pair(true, true));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.losses(), 1);
    disk.makeRoom();
    EXPECT_TRUE(db.value("SELECT id FROM accounts WHERE id = 'bob'").isNull());
}

/// A server whose disk fills up under Ann, who has a hero, and Bob, who has an account.
class FullDisks : public testing::Test {
protected:
    FullDisks() {
        const Json looks = Json::parse(R"({"type":"CharacterAttriBute","Job":1,"Gender":1})");
        event(ann, "Playerinfo", {{"CharacterAttriBute", looks}, {"General", "1/0/0/0/"}, {"NickName", "Ann"}});
        server.ask(bob, "register", credentials("Bob"));
    }

    static Json credentials(const char* name) {
        return Json::object({{"userName", name}, {"password", "open sesame"}, {"displayName", ""}});
    }
    Json event(const StandInPtr& link, const char* key, Json::Members attributes = {}) {
        return server.ask(link, "event", Json::object({{"key", key}, {"attributes", Json::object(attributes)}}));
    }
    Json saveGoods(const StandInPtr& link, const char* goods) {
        return event(link, "setGoods", {{"NickName", "Ann"}, {"Item", goods}});
    }
    Json goods(const StandInPtr& link) { return event(link, "getGoods", {{"NickName", "Ann"}})["body"]["scriptData"]; }

    const Json cannotSave = Json::parse(R"({"server":"CANNOT_SAVE"})");
    ErrorWatch errors;
    FullDisk disk;
    TemporaryFolder home;
    InProcessServer server{server::Options{.databaseFile = home.file("server.db"), .passwordCost = 4}};
    StandInPtr ann = server.logIn("Ann");
    StandInPtr bob = server.open();
};

// Each write is answered, refused as one that cannot be saved now, and the link stays for what needs no write. However
// often that comes, the disk is the server's, not the player's doing.
TEST_F(FullDisks, AWriteIsRefusedAsUnsavedAndTheLinkServesOn) {
    ASSERT_TRUE(saveGoods(ann, "1/1/1/1/1/1/1/1/1/1/1/1")["errors"].isNull());
    disk.fill();
    for (int refused = 0; refused < 6; ++refused) {
        EXPECT_EQ(saveGoods(ann, "2/2/2/2/2/2/2/2/2/2/2/2")["errors"], cannotSave) << refused;
        ASSERT_FALSE(ann->closed) << refused;
    }
    EXPECT_EQ(goods(ann), Json::parse(R"({"Goods":"1/1/1/1/1/1/1/1/1/1/1/1"})"));

    // Requests that arrive together share a commit: of a save and a read, the read is answered as it was read.
    const auto asked = [&](std::int64_t id, const char* key, Json attributes) {
        server.server.received(ann, Json::object({{"id", id},
                                                  {"kind", "event"},
                                                  {"body", Json::object({{"key", key}, {"attributes", attributes}})}})
                                        .dump());
    };
    const std::size_t before = ann->sent.size();
    asked(101, "setGoods", Json::object({{"NickName", "Ann"}, {"Item", "3/3/3/3/3/3/3/3/3/3/3/3"}}));
    asked(102, "getVersion", Json::object());
    server.loop.runReady();
    ASSERT_EQ(ann->sent.size(), before + 2);
    EXPECT_EQ(Json::parse(ann->sent[before])["errors"], cannotSave);
    EXPECT_TRUE(Json::parse(ann->sent[before + 1])["errors"].isNull()) << ann->sent[before + 1];

    disk.makeRoom();
    EXPECT_TRUE(saveGoods(ann, "4/4/4/4/4/4/4/4/4/4/4/4")["errors"].isNull());
    EXPECT_EQ(goods(ann), Json::parse(R"({"Goods":"4/4/4/4/4/4/4/4/4/4/4/4"})"));
    EXPECT_FALSE(ann->closed);
    errors.take();
}

// A login must keep its token, which voids the older ones, so it is refused before it takes the account; a session
// that resumes keeps the token that it gave, which stays the one stored, and plays on.
TEST_F(FullDisks, ALoginIsRefusedAsUnsavedAndAResumeKeepsItsToken) {
    const StandInPtr annAgain = server.open();
    const Json login = server.ask(annAgain, "authenticate", credentials("Ann"));
    ASSERT_TRUE(login["errors"].isNull()) << login.dump();
    const std::string token = login["body"]["token"].asString();

    disk.fill();
    EXPECT_EQ(server.ask(bob, "authenticate", credentials("Bob"))["errors"], cannotSave);
    EXPECT_EQ(event(bob, "getVersion")["errors"], Json::parse(R"({"authentication":"NOT_AUTHORISED"})"));
    EXPECT_EQ(server.ask(server.open(), "register", credentials("Cy"))["errors"], cannotSave);
    EXPECT_FALSE(bob->closed);

    StandInPtr playing;
    const auto resume = [&] {
        playing = server.open();
        const Json answer = server.ask(playing, "resume", Json::object({{"token", token}}));
        EXPECT_TRUE(answer["errors"].isNull()) << answer.dump();
        EXPECT_TRUE(goods(playing).isObject()) << "the resumed session is served";
        return answer["body"];
    };
    EXPECT_FALSE(resume().has("token"));
    EXPECT_FALSE(resume().has("token")) << "the token stays good while nothing can be saved";

    // A resume that arrives beside a save, in one commit, tries to keep its token: the save goes with that commit.
    const StandInPtr saver = playing;
    const std::size_t before = saver->sent.size();
    const auto message = [](std::int64_t id, const char* kind, Json body) {
        return Json::object({{"id", id}, {"kind", kind}, {"body", std::move(body)}}).dump();
    };
    const Json saved = Json::object({{"NickName", "Ann"}, {"Item", "5/5/5/5/5/5/5/5/5/5/5/5"}});
    server.server.received(saver, message(7, "event", Json::object({{"key", "setGoods"}, {"attributes", saved}})));
    server.server.received(server.open(), message(0, "resume", Json::object({{"token", token}})));
    server.loop.runReady();
    ASSERT_GT(saver->sent.size(), before);
    EXPECT_EQ(Json::parse(saver->sent[before]), Json::parse(R"({"id":7,"body":{},"errors":{"server":"CANNOT_SAVE"}})"));

    disk.makeRoom();
    EXPECT_TRUE(resume().has("token"));
    EXPECT_TRUE(server.ask(bob, "authenticate", credentials("Bob"))["errors"].isNull());
    errors.take();
}

}  // namespace
}  // namespace hw
