#include "server/server_test.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;

class Relay : public ServerTest {
protected:
    void hunt(TestClient& client) { client.joinMatch(match_code::kHunt, "ROOM1Poor"); }
    void pairForDuel() {
        for (TestClient* client : {&ann, &ann, &bob}) client->ask(Ask::matchmaking(match_code::kDuel, "", 1000));
    }
    static RelayData last(TestClient& client, int opCode) {
        const auto packets = client.takePackets(opCode);
        return packets.empty() ? RelayData{"none"} : packets.back().data;
    }
    static int count(TestClient& client, int opCode) { return client.takePackets(opCode).size(); }

    TestClient cy{server, {.userName = "Cy"}};
};

TEST_F(Relay, TheAnswerComesBeforeTheMatchAndOnlyTheNewcomerIsTold) {
    bool answeredFirst = false;
    ann.session.send(Ask::matchmaking(match_code::kHunt, "ROOM1Poor", 1),
                     [&](auto&) { answeredFirst = ann.matches.empty(); });
    ann.enterMatch();
    hunt(bob);
    cy.joinMatch(match_code::kHunt, "ROOM2Poor");
    ann.poll();

    EXPECT_TRUE(answeredFirst);
    ASSERT_EQ(ann.matches.size(), 1u);
    EXPECT_EQ(ann.matches[0].participants.size(), 1u);
    EXPECT_EQ(bob.matches[0].participants.at(0).displayName, "Annland");
    EXPECT_EQ(cy.matches[0].participants.size(), 1u);
    EXPECT_EQ(ann.relay.activePeers(), std::vector({1, 2}));
    EXPECT_EQ(last(ann, op::kHello), (RelayData{"1:Ann/2:Bob", ann.userId() + "/" + bob.userId(), "Annland/Bobland"}));

    const auto rooms = cy.ask(Ask::findPendingMatches(match_code::kHunt, "ROOM1Poor", 20)).pendingMatches;
    ASSERT_EQ(rooms.size(), 1u);
    cy.ask(Ask::joinPendingMatch(match_code::kHunt, "ROOM1Poor", rooms[0].id));
    cy.enterMatch();
    EXPECT_EQ(cy.relay.peerId(), 3);
}

/// The rooms list shows what a room's first player published, and nothing of who else is in it.
TEST_F(Relay, ARoomIsListedByTheNameThatItsFirstPlayerPublished) {
    const auto open = [](TestClient& client, const std::string& group, const std::string& name) {
        client.ask(Ask::matchmaking(match_code::kHunt, group, 1, {{"RoomName", name}}));
        client.enterMatch();
    };
    open(ann, "ROOM1Poor", "Annland");
    open(bob, "ROOM1Poor", "Bobland");
    open(cy, "ROOM2Poor", "Cy\u202eland");
    const auto rooms = [&](const std::string& group) {
        return cy.ask(Ask::findPendingMatches(match_code::kHunt, group, 20)).pendingMatches;
    };
    ASSERT_EQ(rooms("ROOM1Poor").size(), 1u);
    EXPECT_EQ(rooms("ROOM1Poor")[0].name, "Annland") << "a newcomer does not rename it";
    ASSERT_EQ(rooms("ROOM2Poor").size(), 1u);
    EXPECT_EQ(rooms("ROOM2Poor")[0].name, "") << "a name that would turn the text around";

    // Cy's room shows his own kingdom, or a name that a kingdom might take, but never another player's.
    const struct {
        const char* published;
        const char* shown;
    } cases[] = {{"Cyland", "Cyland"}, {"Bobland", ""}, {"BobIand", ""}, {"bobland", ""}, {"Cyhall", "Cyhall"}};
    for (const auto& [published, shown] : cases) {
        open(cy, "ROOM3Poor", published);
        ASSERT_EQ(rooms("ROOM3Poor").size(), 1u) << published;
        EXPECT_EQ(rooms("ROOM3Poor")[0].name, shown) << published;
    }
    // A kingdom named before names were held to the rules of identifiers still names its rooms.
    server.perform([&](server::Context& context) {
        context.db.run("UPDATE accounts SET display_name = 'Cy land' WHERE id = ?", {cy.userId()});
    });
    open(cy, "ROOM3Poor", "Cy land");
    EXPECT_EQ(rooms("ROOM3Poor").at(0).name, "Cy land");
}

TEST_F(Relay, PacketsAreStampedAndForgeriesGoNowhere) {
    for (TestClient* client : {&ann, &bob, &cy}) hunt(*client);
    bob.relay.send({.opCode = op::kMove, .bytes = {1, 2, 3}, .sender = 1});
    const RelayPacket moved = ann.takePackets(op::kMove).at(0);
    EXPECT_EQ(moved.sender, 2);
    EXPECT_EQ(moved.bytes.size(), 3u);
    EXPECT_EQ(count(bob, op::kMove), 0);

    bob.relay.send({.opCode = op::kChat, .data = {"psst"}, .targets = {3}});
    EXPECT_EQ(count(cy, op::kChat), 1);
    EXPECT_EQ(count(ann, op::kChat), 0);

    ann.packets.clear();
    for (const int forged : {op::kBossGauge, op::kMatchEnd, op::kHello, op::kPeerLeft, op::kNewHost})
        bob.sendToPeers(forged, {2});
    bob.sendToRelay(op::kNewHost, {3});
    bob.sendToRelay(op::kHello, {"2:Bob/9"});
    ann.poll();
    EXPECT_TRUE(ann.packets.empty());

    bob.sendToRelay(op::kClock, {server.now()});
    EXPECT_EQ(last(bob, op::kClock), RelayData{server.now()});
}

TEST_F(Relay, ATokenWorksOnceAndNotForEver) {
    hunt(ann);
    bob.ask(Ask::matchmaking(match_code::kHunt, "ROOM1Poor", 1));
    hunt(cy);  // whose participants name Bob, of whom Ann has never heard
    server.advance(60);
    ann.poll();
    cy.poll();
    EXPECT_EQ(cy.peersLeft, std::vector({2}));
    EXPECT_EQ(cy.takePackets(op::kPeerLeft).at(0).sender, 2);
    EXPECT_EQ(ann.peersLeft, std::vector<int>()) << "a seat that never came to the relay is no departure to her";
    EXPECT_EQ(count(ann, op::kPeerLeft), 0);
    for (const std::string& token : {std::string(), ann.matches[0].accessToken, bob.matches[0].accessToken}) {
        std::optional<bool> ready;
        cy.relay.onReady = [&](bool value) { ready = value; };
        cy.relay.connect(server, token);
        cy.poll();
        EXPECT_EQ(ready, false);
    }
}

TEST_F(Relay, AHuntCountsEachMonsterOnceAndTellsLateJoinersOnce) {
    hunt(ann);
    EXPECT_EQ(count(ann, op::kHuntState), 0);
    for (const int monster : {7, 3, 7, -1}) ann.sendToRelay(op::kBossGauge, {180, monster});
    EXPECT_EQ(last(ann, op::kBossGauge), RelayData{360});

    hunt(bob);
    EXPECT_EQ(last(bob, op::kHuntState), (RelayData{1, 360, "3/7"}));
    bob.sendToRelay(op::kHello, {"2:Bob"});
    EXPECT_EQ(count(bob, op::kHuntState), 0);

    // Ann has been silent for as long as the games wait before they take over.
    server.advance(3);
    bob.sendToRelay(op::kNewHost, {2});
    EXPECT_EQ(ann.takePackets(op::kNewHost).at(0).sender, 2);
    EXPECT_EQ(bob.takePackets(op::kNewHost).at(0).data, RelayData{2}) << "the claimant hears that the place is its own";
    bob.sendToRelay(op::kBossGauge, {std::numeric_limits<int>::max(), 8});
    bob.sendToRelay(op::kBossGauge, {kMostKillPoints, 9});
    hunt(cy);
    EXPECT_EQ(last(cy, op::kHuntState), (RelayData{2, 360 + kMostKillPoints, "3/7/9"}));

    bob.relay.disconnect();
    EXPECT_EQ(cy.takePackets(op::kPeerLeft).at(0).sender, 2);
    EXPECT_EQ(cy.peersLeft, std::vector({2}));
    hunt(bob);
    EXPECT_EQ(bob.relay.peerId(), 4);
    EXPECT_EQ(last(bob, op::kHuntState).getInt(1), 1);
}

/// Ann opened a public hunt and hosts it; Eve, a stranger, joins and reports deaths that never were.
TEST_F(Relay, AStrangersReportsMoveNoGaugeAndKeepNoHonestKillOut) {
    for (TestClient* client : {&ann, &cy, &bob}) hunt(*client);
    for (int monster = 100; monster < 129; ++monster) cy.sendToRelay(op::kBossGauge, {kMostKillPoints, monster});
    for (int monster = 0; monster < 4096; ++monster) cy.sendToRelay(op::kBossGauge, {0, monster});
    EXPECT_EQ(count(bob, op::kBossGauge), 0);

    for (int monster = 0; monster < 5; ++monster) ann.sendToRelay(op::kBossGauge, {kMostKillPoints, monster});
    EXPECT_EQ(count(bob, op::kBossGauge), 5);
    TestClient dee(server, {.userName = "Dee"});
    hunt(dee);
    EXPECT_EQ(last(dee, op::kHuntState), (RelayData{1, 5 * kMostKillPoints, "0/1/2/3/4"}));
}

/// Eve, a stranger, opens a public hunt and so hosts it, and Ann joins. Her game makes up the deaths of 29 named
/// monsters, which would fill the gauge at once: they count as fast as two players could deal them, and none is lost.
TEST_F(Relay, AHostsDeathsCountNoFasterThanItsPlayersCouldDealThem) {
    TestClient eve{server, {.userName = "Eve"}};
    for (TestClient* client : {&eve, &ann}) hunt(*client);
    int gauge = 0;
    const auto read = [&] { return gauge = last(ann, op::kBossGauge).getInt(1).value_or(gauge); };
    // However long they wait first.
    server.advance(60);
    constexpr int kDeathsThatFill = 29;
    for (int monster = 0; monster < kDeathsThatFill; ++monster) {
        eve.sendToRelay(op::kBossGauge, {kMostKillPoints, monster});
    }
    EXPECT_GT(read(), 0) << "a camp's deaths at once count at once";
    server.advance(1);
    EXPECT_LT(read(), kFullBossGauge);
    server.advance(10);
    EXPECT_EQ(read(), kFullBossGauge);
}

/// What no hunt monster's death can be counts for nothing, and so keeps no monster dead for the host who comes next.
TEST_F(Relay, ReportsThatNoMonsterCouldMakeMarkNoneDead) {
    hunt(ann);
    for (int monster = 0; monster < 4096; ++monster) ann.sendToRelay(op::kBossGauge, {0, monster});
    ann.sendToRelay(op::kBossGauge, {kFewestKillPoints - 1, 1});
    ann.sendToRelay(op::kBossGauge, {kMostKillPoints + 1, 2});
    ann.sendToRelay(op::kBossGauge, {kMostKillPoints, kMostHuntMonsters});
    EXPECT_EQ(count(ann, op::kBossGauge), 0);
    hunt(bob);
    EXPECT_EQ(last(bob, op::kHuntState), (RelayData{1, 0, ""}));

    ann.sendToRelay(op::kBossGauge, {kFewestKillPoints, 1});
    ann.sendToRelay(op::kBossGauge, {kMostKillPoints, kMostHuntMonsters - 1});
    EXPECT_EQ(last(bob, op::kBossGauge), RelayData{kFewestKillPoints + kMostKillPoints});
}

/// Eve hosts and marks every monster dead, faster than any hunt could kill, and leaves before they have all counted.
/// Those that had not are Ann's to kill when she hosts, and the death that her game saw while Eve's report of it waited
/// counts.
TEST_F(Relay, ADepartedHostsUncountedDeathsKeepNoMonsterFromTheNext) {
    TestClient eve{server, {.userName = "Eve"}};
    for (TestClient* client : {&eve, &ann}) hunt(*client);
    for (int monster = 0; monster < kMostHuntMonsters; ++monster) {
        eve.sendToRelay(op::kBossGauge, {kFewestKillPoints, monster});
    }
    // Ann's game saw one of them fall; Eve plays on for a while before she goes.
    ann.sendToRelay(op::kBossGauge, {200, 100});
    server.advance(3);
    eve.sendToPeers(op::kStop, {1});
    ann.sendToRelay(op::kBossGauge, {250, 102});
    const int counted = last(ann, op::kBossGauge).getInt(1).value_or(-1);
    ASSERT_LT(counted, kFullBossGauge);
    eve.relay.disconnect();
    server.advance(1);
    EXPECT_EQ(last(ann, op::kBossGauge), RelayData{counted + 200 + 250});
    ann.sendToRelay(op::kBossGauge, {260, 101});
    ann.sendToRelay(op::kBossGauge, {260, 0});
    server.advance(1);
    EXPECT_EQ(last(ann, op::kBossGauge), RelayData{counted + 200 + 250 + 260}) << "what counted before stays dead";
}

/// A host who is only silent may have lost its line: its deaths that waited for the pace count when another hosts.
TEST_F(Relay, ASilentHostsWaitingDeathsCountWhenAnotherHosts) {
    for (TestClient* client : {&ann, &bob}) hunt(*client);
    for (int monster = 0; monster < 29; ++monster) ann.sendToRelay(op::kBossGauge, {kMostKillPoints, monster});
    server.advance(3);
    bob.sendToRelay(op::kNewHost, {2});
    ASSERT_EQ(last(ann, op::kNewHost).getInt(1), 2);
    server.advance(10);
    EXPECT_EQ(last(bob, op::kBossGauge), RelayData{kFullBossGauge});
}

/// A death that the host's game missed counts once its reporter hosts; a report from well before the host's last word
/// does not, as the host's game would have reported that death itself.
TEST_F(Relay, ANewHostsReportsCountFromAroundWhenTheOldHostFellSilent) {
    for (TestClient* client : {&ann, &bob, &cy}) hunt(*client);
    cy.sendToRelay(op::kBossGauge, {300, 8});
    server.advance(3.5);
    bob.sendToRelay(op::kBossGauge, {200, 9});
    server.advance(1);
    bob.sendToRelay(op::kBossGauge, {190, 10});
    server.advance(0.5);
    ann.sendToPeers(op::kStop, {1});
    server.advance(3);
    bob.sendToRelay(op::kBossGauge, {270, 12});
    EXPECT_EQ(count(cy, op::kBossGauge), 0);
    bob.sendToRelay(op::kNewHost, {2});
    EXPECT_EQ(last(cy, op::kBossGauge), RelayData{190 + 270});

    // When Bob goes, Ann, the lowest, hosts again, as the games take it; when she goes too, Cy's old report stays out.
    bob.relay.disconnect();
    ann.relay.disconnect();
    EXPECT_EQ(count(cy, op::kBossGauge), 0);
    cy.sendToRelay(op::kBossGauge, {180, 11});
    EXPECT_EQ(last(cy, op::kBossGauge), RelayData{190 + 270 + 180});
}

/// The games know only those who have said hello, so a seat that never did is passed over when the host leaves.
TEST_F(Relay, TheHostsPlaceGoesToTheLowestPeerThatTheGamesKnow) {
    hunt(ann);
    cy.ask(Ask::matchmaking(match_code::kHunt, "ROOM1Poor", 0));
    cy.poll();
    cy.relay.connect(server, cy.matches.back().accessToken);
    cy.sendToRelay(op::kClock, {server.now()});
    hunt(bob);
    ann.relay.disconnect();
    bob.sendToRelay(op::kBossGauge, {180, 0});
    EXPECT_EQ(last(bob, op::kBossGauge), RelayData{180});
}

TEST_F(Relay, ADuelMovesOnOnlyWhenBothAreReady) {
    pairForDuel();
    ann.enterMatch();
    EXPECT_EQ(count(ann, op::kStartPrompt), 0);
    bob.enterMatch();
    EXPECT_EQ(count(ann, op::kStartPrompt), 1);

    for (const int step : {op::kDuelAccept, op::kDuelReady}) {
        ann.sendToRelay(step, {1});
        ann.sendToRelay(step, {1});
        EXPECT_EQ(count(ann, step), 0);
        bob.sendToRelay(step, {2});
        bob.sendToRelay(step, {2});
        EXPECT_EQ(count(ann, step), 1);
    }
    EXPECT_EQ(last(bob, op::kDuelAccept).getString(1), "1:Ann/2:Bob");

    EXPECT_FALSE(ann.ask(Ask::cancelMatchmaking(match_code::kDuel)).hasErrors());
    ann.sendToPeers(op::kCondition, {1});
    EXPECT_EQ(count(bob, op::kCondition), 1);
}

TEST_F(Relay, ADuelRelayedToItsStartLetsEachDuellistsRatingRiseByOneWin) {
    const auto post = [](TestClient& client, int score) {
        return errorOf(client, "HAND_RATING", {{"HandScore", score}, {"Number", "Zero"}});
    };
    pairForDuel();
    ann.enterMatch();
    bob.enterMatch();
    ann.sendToRelay(op::kDuelAccept, {1});
    EXPECT_NE(post(ann, 1001), "null");
    bob.sendToRelay(op::kDuelAccept, {2});
    ann.poll();
    bob.poll();
    // A win adds 20 and a loss 5, to a first rating of 1,000.
    EXPECT_EQ(post(ann, 1021), R"({"HandScore":"MORE_THAN_MATCHES_PLAYED"})");
    EXPECT_EQ(post(ann, 1020), "null");
    EXPECT_EQ(post(bob, 1005), "null");
    EXPECT_NE(post(ann, 1021), "null");
    EXPECT_NE(post(bob, 1006), "null");
}

TEST_F(Relay, RejectingADuelSucceedsOnceAndFreesTheOpponent) {
    pairForDuel();
    ann.enterMatch();
    EXPECT_FALSE(ann.ask(Ask::cancelMatchmaking(match_code::kDuel)).hasErrors());
    EXPECT_TRUE(ann.ask(Ask::cancelMatchmaking(match_code::kDuel)).hasErrors());
    bob.enterMatch();
    EXPECT_EQ(bob.peersLeft, std::vector({1}));

    TestClient(server, {.userName = "Dee"}).ask(Ask::matchmaking(match_code::kDuel, "", 1000));
    TestClient deeAgain(server, {.userName = "Dee"});
    cy.ask(Ask::matchmaking(match_code::kDuel, "", 1000));
    EXPECT_TRUE(cy.matches.empty()) << "paired with a player who has gone";
}

TEST_F(Relay, ADuellistHearsThatAnOpponentWhoNeverCameHasGone) {
    pairForDuel();
    ann.enterMatch();
    server.advance(60);
    ann.poll();
    EXPECT_EQ(ann.peersLeft, std::vector({2})) << "else she would wait for ever";
}

TEST_F(Relay, AFullTownSendsPlayersOnAndAPartyHuntsAlone) {
    for (int i = 0; i < 20; ++i) {
        TestClient(server, {.userName = fmt::format("Folk{}", i)})
            .ask(Ask::matchmaking(match_code::kTown, "Kingdom0", 0));
    }
    EXPECT_TRUE(ann.ask(Ask::matchmaking(match_code::kTown, "Kingdom0", 0)).errorContains("NOT_FOUND"));
    EXPECT_FALSE(ann.ask(Ask::matchmaking(match_code::kTown, "Kingdom1", 0)).hasErrors());

    ann.ask(Ask::createTeam(ann.userId(), "ours", "Party"));
    EXPECT_TRUE(bob.ask(Ask::matchmaking(match_code::kHunt, ann.userId(), 0)).hasErrors());
}

TEST_F(Relay, ThePrototypeHasItsOwnScript) {
    ann.ask(Ask::matchmaking(match_code::kPrototype, "", 0, {{"TeamId", "team"}}));
    ann.enterMatch();
    ann.sendToRelay(op::kStartPrompt);
    ann.sendToRelay(op::kClock, {std::int64_t{5}});
    EXPECT_EQ(count(ann, op::kStartPrompt), 1);
    EXPECT_EQ(last(ann, op::kClock), (RelayData{std::int64_t{5}, server.now()}));
    EXPECT_EQ(last(ann, op::kServerTime), RelayData{server.now()});
}

}  // namespace
}  // namespace hw
