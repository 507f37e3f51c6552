// Databases written by earlier versions of the server, opened by this one over TLS on loopback.
//
// databases/versionN.db was written by the server of the last commit whose database was at version N, with
// five accounts registered in this order, each with the password "open sesame" and one hero (version4.db is
// version3.db as that server upgraded it, which stored the skeletons of the time, of one case only):
//
//   user name   kingdom name           hero
//   joined      "Zoë"                  "Zoë"
//   apart       "Zoe" and U+0308       the same       (refused as taken from version 3 on)
//   renee       "Rene" U+0301 "e"      the same       (stored composed from version 3 on)
//   latin       "Alice"                "Alice"
//   cyrillic    "Аlice", Cyrillic "А"  "Hero"
//   twins       "Twinland"             "Zoë", then "Zoe" and U+0308 (refused as taken from version 3 on)
//   spaced      "Spaceland"            "Ann Lee"

#include <filesystem>

#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/server_test.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

namespace fs = std::filesystem;
using Ask = BackendRequest;

constexpr const char* kPassword = "open sesame";

fs::path databases() {
    for (fs::path folder = fs::read_symlink("/proc/self/exe").parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        if (fs::is_directory(folder / "tests/server/databases")) return folder / "tests/server/databases";
    }
    return "tests/server/databases";
}

class OldDatabases : public testing::TestWithParam<int> {
protected:
    /// Logs in as the account and answers its kingdom name, or null if it cannot log in.
    Json kingdomOf(const std::string& userName) {
        TestClient client(connector);
        const BackendAnswer answer = client.ask(Ask::authentication(userName, kPassword));
        return answer.hasErrors() ? Json() : answer.scriptData["DisplayName"];
    }
    Json heroOf(const std::string& userName) {
        TestClient client(connector);
        if (client.ask(Ask::authentication(userName, kPassword)).hasErrors()) return {};
        return client.event("getPlayerinfo")["infolist"]["Zero"]["NickName"];
    }
    bool taken(const std::string& kingdom) {
        static int made = 0;
        TestClient newcomer(connector);
        return newcomer.ask(Ask::registration(fmt::format("newcomer{}", made++), kPassword, kingdom))
            .errorContains("IN_USE");
    }

    TemporaryFolder home;
    bool copied = fs::copy_file(databases() / fmt::format("version{}.db", GetParam()), home.file("server.db"));
    ServerProcess process{home.path()};
    TlsConnector connector{process.address(), home.file("known_servers")};
};

TEST_P(OldDatabases, NamesAreComposedAndLookAlikesOfOldNamesAreTaken) {
    ASSERT_NE(process.address().port, 0) << process.kill();
    const bool twinsKept = GetParam() < 3;  // before names were composed, "Zoë" could be registered twice

    // Composed where only one account holds the name, or one of its heroes; two that meet both keep theirs.
    EXPECT_EQ(kingdomOf("renee"), Json("Renée"));
    EXPECT_EQ(heroOf("renee"), Json("Renée"));
    EXPECT_EQ(kingdomOf("joined"), Json("Zoë"));
    EXPECT_EQ(kingdomOf("apart"), twinsKept ? Json("Zoe\u0308") : Json());
    EXPECT_EQ(heroOf("apart"), twinsKept ? Json("Zoë") : Json());  // the only one of its account
    EXPECT_EQ(kingdomOf("latin"), Json("Alice"));
    EXPECT_EQ(kingdomOf("cyrillic"), Json("\u0410lice"));

    TestClient searcher(connector, {.userName = "Searcher"});
    TestClient renee(connector);
    ASSERT_FALSE(renee.ask(Ask::authentication("renee", kPassword)).hasErrors());
    EXPECT_EQ(searcher.event("findPlayers", {{"displayName", "Renée"}})["Player"], Json(renee.userId()));

    for (const char* kingdom : {"Renée", "Rene\u0301e", "Zoë", "Zoe\u0308", "Alice", "\uFF21\uFF4C\uFF49\uFF43\uFF45",
                                "A1ice", "\u0410lice", "alice", "ALICE", "ZOË"}) {
        EXPECT_TRUE(taken(kingdom)) << kingdom;
    }
    EXPECT_FALSE(taken("Alicia"));

    TestClient twins(connector);
    ASSERT_FALSE(twins.ask(Ask::authentication("twins", kPassword)).hasErrors());
    const Json heroes = twins.event("getPlayerinfo")["infolist"];
    EXPECT_EQ(heroes["Zero"]["NickName"], Json("Zoë"));
    EXPECT_EQ(heroes["One"]["NickName"], twinsKept ? Json("Zoe\u0308") : Json());
    const Json looks = Json::parse(R"({"type":"CharacterAttriBute","Job":1,"Gender":1})");
    for (const char* nickname : {"Zoë", "Zoe\u0308"}) {
        EXPECT_TRUE(
            twins
                .ask(Ask::event("Playerinfo",
                                {{"CharacterAttriBute", looks}, {"General", "1/0/0/0/"}, {"NickName", nickname}}))
                .errorContains("TAKEN"))
            << nickname;
    }
}

TEST_P(OldDatabases, AHeroNamedBeforeTheRulesOfIdentifiersStillGreetsItsMatch) {
    TestClient spaced(connector);
    ASSERT_FALSE(spaced.ask(Ask::authentication("spaced", kPassword)).hasErrors());
    ASSERT_EQ(spaced.event("getPlayerinfo")["infolist"]["Zero"]["NickName"], Json("Ann Lee"));
    spaced.joinMatch(match_code::kTown, "Kingdom0");
    spaced.sendToRelay(op::kHello, {"1:Ann Lee"});
    EXPECT_TRUE(spaced.pollUntil(
        [&] {
            const auto rosters = spaced.takePackets(op::kHello);
            return !rosters.empty() && rosters.back().data.getString(1) == "1:Ann Lee";
        },
        5));
}

INSTANTIATE_TEST_SUITE_P(Versions, OldDatabases, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& version) {
                             return fmt::format("Version{}", version.param);
                         });

}  // namespace
}  // namespace hw
