// What a stranger tries on players it has found, as a friend to be, a team mate or a peer in their hunt: against the
// real program over TLS on loopback.

#include <csignal>
#include <thread>

#include "platform/base/data_files.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/embedded_server.hpp"
#include "server/server_test.hpp"
#include "support/server_process.hpp"
#include "support/stalling_link.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;
using namespace std::chrono_literals;

class HostilePeers : public testing::Test {
protected:
    void start(const std::string& settings = "") {
        std::signal(SIGPIPE, SIG_IGN);
        process.emplace(home.path(), 0, settings);
        connector.emplace(process->address(), home.file("known_servers"));
        ann.emplace(*connector, AccountSeed{.userName = "Ann"});
        bob.emplace(*connector, AccountSeed{.userName = "Bob"});
    }
    /// A stranger's link from an address of its own, registered and logged in.
    struct Stranger {
        std::unique_ptr<StallingLink> link;
        std::string id;
    };
    Stranger stranger(const std::string& name, const std::string& from) {
        auto link = std::make_unique<StallingLink>(process->address(), from);
        link->ask("register", {{"userName", name}, {"password", "open sesame"}, {"displayName", name + "land"}});
        const Json login = link->ask("authenticate", {{"userName", name}, {"password", "open sesame"}});
        EXPECT_FALSE(login.has("errors")) << name;
        return {std::move(link), login["userId"].asString()};
    }
    static std::string askedBy(Stranger& asker, const std::string& player) {
        return asker.link->ask(Ask::event("friendRequest", {{"player_id", player}}))["errors"].dump();
    }
    static RelayPacket awaitPacket(TestClient& client, int opCode) {
        std::vector<RelayPacket> found;
        client.pollUntil([&] { return !(found = client.takePackets(opCode)).empty(); }, 10);
        return found.empty() ? RelayPacket{.opCode = -1} : found.back();
    }
    /// What the relay has taken in from this client is handled once its clock's echo has come.
    static void settle(TestClient& client) {
        client.sendToRelay(op::kClock, {std::int64_t{42}});
        awaitPacket(client, op::kClock);
    }

    TemporaryFolder home;
    std::optional<ServerProcess> process;
    std::optional<TlsConnector> connector;
    std::optional<TestClient> ann;
    std::optional<TestClient> bob;
};

TEST_F(HostilePeers, AFewNetworksCannotFillAPlayersRequestsNorReadWhetherSheIsOnline) {
    start(R"({"friends": {"mostRequestsPerNetwork": 2}})");
    std::vector<Stranger> crowd;
    for (int i = 1; i <= 3; ++i) crowd.push_back(stranger(fmt::format("Eve{}", i), fmt::format("127.0.40.{}", i)));
    crowd.push_back(stranger("Mallory", "127.0.41.1"));
    const std::string& annId = ann->userId();

    EXPECT_EQ(askedBy(crowd[0], annId), "null");
    EXPECT_EQ(askedBy(crowd[1], annId), "null");
    EXPECT_EQ(askedBy(crowd[2], annId), R"({"player":"FULL"})") << "a third from 127.0.40.0/24";
    EXPECT_EQ(askedBy(crowd[3], annId), "null") << "another network";
    bob->event("friendRequest", {{"player_id", annId}});

    // Once she has answered one of them, the network has room for one more.
    ann->event("declineFriendRequest", {{"userId", crowd[0].id}});
    EXPECT_EQ(askedBy(crowd[2], annId), "null");

    // Only her friend learns that she is online.
    ann->event("acceptFriendRequest", {{"userId", bob->userId()}});
    const auto listedOnline = [&](const Json& list) {
        for (const auto& [index, entry] : list["friendsList"].members()) {
            if (entry["Id"] == Json(annId)) return entry["online"].asString();
        }
        return std::string("unlisted");
    };
    EXPECT_EQ(listedOnline(bob->event("getPlayerFriends")), "true");
    EXPECT_EQ(listedOnline(crowd[3].link->ask(Ask::event("getPlayerFriends"))["scriptData"]), "false");
}

TEST_F(HostilePeers, RequestsThatComeTogetherAreToldAsOneAndAWithdrawnOneNotAtAll) {
    // On a clock of the test's own, which stands still while the requests come, however slowly a busy machine lets
    // them come, and then moves past the time within which they are told together.
    std::int64_t now = 1'767'600'000'000;
    const double noticeSeconds = DataFiles::read("server/settings")["friends"]["noticeSeconds"].asDouble();
    EmbeddedServer server({.clock = [&now] { return now; }, .threaded = false, .passwordCost = 4});
    TestClient player(server, AccountSeed{.userName = "Ann"});
    std::vector<std::unique_ptr<TestClient>> crowd;
    for (int i = 1; i <= 4; ++i)
        crowd.push_back(std::make_unique<TestClient>(server, AccountSeed{.userName = fmt::format("Eve{}", i)}));
    const auto askedBy = [&](TestClient& asker) {
        return asker.ask(Ask::event("friendRequest", {{"player_id", player.userId()}})).errors.dump();
    };
    for (auto& asker : crowd) {
        EXPECT_EQ(askedBy(*asker), "null");
        asker->ask(Ask::event("declineFriendRequest", {{"userId", player.userId()}}));
    }
    EXPECT_EQ(askedBy(*crowd[0]), "null");

    std::vector<ScriptMessage> told = player.takePushes("friendRequestMessage");
    ASSERT_EQ(told.size(), 1u) << "the first at once, the others when their time is up";
    now += static_cast<std::int64_t>(noticeSeconds * 1000) + 1;
    for (ScriptMessage& notice : player.takePushes("friendRequestMessage")) told.push_back(std::move(notice));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].data["displayName"], Json("Eve1land"));
    EXPECT_EQ(told[1].data["count"], Json(4)) << "the others, and Eve1's second";
    EXPECT_EQ(told[1].data["displayName"], Json("Eve1land")) << "the newest";
    EXPECT_EQ(told[1].data["message"], Json("")) << "the words of one are not those of all";
    EXPECT_TRUE(player.takePushes("friendRequestDeclined").empty()) << "nothing of the withdrawn";

    // What comes soon after a gathered notice waits as long again, and then is told as one of one.
    crowd[1]->ask(Ask::event("declineFriendRequest", {{"userId", player.userId()}}));
    EXPECT_EQ(askedBy(*crowd[1]), "null");
    EXPECT_TRUE(player.takePushes("friendRequestMessage").empty());
    now += static_cast<std::int64_t>(noticeSeconds * 1000) + 1;
    told = player.takePushes("friendRequestMessage");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].data["count"], Json(1));
    EXPECT_EQ(told[0].data["displayName"], Json("Eve2land"));
    // With nothing new, nothing more is told, however long she stays.
    for (int wait = 0; wait < 3; ++wait) {
        now += static_cast<std::int64_t>(noticeSeconds * 1000) + 1;
        EXPECT_TRUE(player.takePushes("friendRequestMessage").empty()) << "after " << wait + 1 << " more waits";
    }
}

TEST_F(HostilePeers, AWorldTeamSpeaksWithinAnAllowanceOfItsOwn) {
    start(R"({"admission": {"allowances": {"teamLines": {"team": {"most": 4, "perSecond": 0.01}}}}})");
    TestClient cy(*connector, {.userName = "Cy"});
    const std::string world = "WORLDTEAMEnglish0";
    ann->ask(Ask::createTeam(world, world, world));
    for (TestClient* member : {&*bob, &cy}) ASSERT_FALSE(member->ask(Ask::joinTeam(world, world)).hasErrors());

    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bob->ask(Ask::teamChat(world, world, "hail")).hasErrors()) << i;
    EXPECT_FALSE(cy.ask(Ask::teamChat(world, world, "hail")).hasErrors());
    const BackendAnswer refused = cy.ask(Ask::teamChat(world, world, "hail"));
    EXPECT_TRUE(refused.errorContains("TOO_MANY")) << "each member within her own, the team beyond its";
    EXPECT_GT(refused.retryAfterSeconds.value_or(0), 0);
    EXPECT_TRUE(ann->pollUntil([&] { return ann->chat.size() >= 4; }, 10));
}

/// Ann opened the hunt and hosts it; Eve, a stranger, joins, and Bob, Ann's friend, reads what comes of it.
TEST_F(HostilePeers, AStrangerInAHuntSaysNothingThatOnlyTheRelayMaySay) {
    start(R"({"hostSilenceSeconds": 2})");
    TestClient eve(*connector, {.userName = "Eve"});
    const std::string group = "ROOM1Poor";
    for (TestClient* player : {&*ann, &eve, &*bob}) {
        player->joinMatch(match_code::kHunt, group);
        settle(*player);
    }
    const std::string hunt = ann->matches.at(0).matchId;
    const int evePeer = *eve.relay.peerId();

    // She is told Ann's seat and kingdom, and not Ann's account, which only the roster of those who came names.
    const std::vector<MatchParticipant>& seats = eve.matches.at(0).participants;
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[0].displayName, "Annland");
    EXPECT_EQ(seats[0].peerId, 1);
    EXPECT_EQ(seats[0].id, "");
    EXPECT_EQ(seats[1].id, eve.userId());

    // Her chat line is shown under her own kingdom's name.
    eve.sendToPeers(op::kChat, {"Annland", "meet me alone"});
    EXPECT_EQ(awaitPacket(*bob, op::kChat).data, (RelayData{"Eveland", "meet me alone"}));

    // Her reports of deaths count for nothing, and keep none of the host's out.
    eve.sendToRelay(op::kBossGauge, {kFullBossGauge, 1});
    eve.sendToRelay(op::kBossGauge, {kMostKillPoints, 2});
    ann->sendToRelay(op::kBossGauge, {180, 2});
    EXPECT_EQ(awaitPacket(*bob, op::kBossGauge).data, RelayData{180});

    // While Ann plays, Eve's claim to host is refused and she is told who hosts.
    ann->sendToPeers(op::kStop, {1});
    settle(*ann);
    eve.sendToRelay(op::kNewHost, {evePeer});
    const RelayPacket told = awaitPacket(eve, op::kNewHost);
    EXPECT_EQ(told.sender, 1);
    EXPECT_EQ(told.data, RelayData{1});

    // Her word that the boss is dead delists nothing.
    eve.sendToRelay(op::kMatchEnd);
    settle(eve);
    const auto listed = [&] {
        const auto rooms = bob->ask(Ask::findPendingMatches(match_code::kHunt, group, 20)).pendingMatches;
        return rooms.size() == 1 && rooms[0].id == hunt;
    };
    EXPECT_TRUE(listed());
    EXPECT_TRUE(bob->takePackets(op::kNewHost).empty()) << "the refused claim went no further";

    // Once Ann has been silent for the relay's whole wait, a claim is taken, and so is the new host's word.
    std::this_thread::sleep_for(2s);
    eve.sendToRelay(op::kNewHost, {evePeer});
    EXPECT_EQ(awaitPacket(*bob, op::kNewHost).sender, evePeer);
    eve.sendToRelay(op::kMatchEnd);
    settle(eve);
    EXPECT_FALSE(listed());
}

TEST_F(HostilePeers, TheHostsWordEndsAHunt) {
    start();
    const std::string group = "ROOM1Poor";
    for (TestClient* player : {&*ann, &*bob}) player->joinMatch(match_code::kHunt, group);
    ann->sendToRelay(op::kMatchEnd);
    settle(*ann);
    EXPECT_TRUE(bob->ask(Ask::findPendingMatches(match_code::kHunt, group, 20)).pendingMatches.empty());
}

}  // namespace
}  // namespace hw
