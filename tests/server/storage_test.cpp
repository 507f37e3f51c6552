// The database of the real server program under heavy saves and a busy file.

#include <sqlite3.h>

#include <filesystem>
#include <thread>

#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/server_test.hpp"
#include "support/guesser.hpp"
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

}  // namespace
}  // namespace hw
