// Parties on the real server program: who may join one, learn of it, hear it and tell its members anything.

#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/server_test.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;

class Parties : public testing::Test {
protected:
    static void tell(TestClient& from, int kind, const std::string& content) {
        from.ask(Ask::event("PartyEvent", {{"Kind", kind}, {"Content", content}}));
    }
    static void befriend(TestClient& one, TestClient& other) {
        one.event("friendRequest", {{"player_id", other.userId()}});
        other.event("acceptFriendRequest", {{"userId", one.userId()}});
    }
    /// Every push of the code that was sent to the client before this call.
    static std::vector<ScriptMessage> pushesSoFar(TestClient& client, std::string_view code) {
        client.event("getVersion");  // its answer follows whatever the server sent the client earlier
        return client.takePushes(code);
    }
    void formParty() {
        ASSERT_FALSE(ann.ask(Ask::createTeam(ann.userId(), ann.userId(), "Party")).hasErrors());
        befriend(ann, bob);
        tell(ann, 1, bob.userId() + "/" + ann.userId());
        ASSERT_FALSE(bob.ask(Ask::joinTeam(ann.userId(), "Party")).hasErrors());
        bob.takePushes("PartyInvate");
    }

    ErrorWatch errors;
    TemporaryFolder home;
    ServerProcess process{home.path()};
    TlsConnector connector{process.address(), home.file("known_servers")};
    TestClient ann{connector, {.userName = "Ann"}};
    TestClient bob{connector, {.userName = "Bob"}};
    TestClient cy{connector, {.userName = "Cy"}};
};

TEST_F(Parties, OnlyTheInvitedJoinAndOnlyMembersLearnHearAndHuntWithAParty) {
    const std::string party = ann.userId();
    ann.ask(Ask::createTeam(party, party, "Party"));
    befriend(ann, bob);

    EXPECT_TRUE(cy.ask(Ask::listTeams("Party")).teams.empty());
    for (TestClient* outsider : {&cy, &bob}) {
        EXPECT_TRUE(outsider->ask(Ask::joinTeam(party, "Party")).errorContains("NOT_INVITED")) << outsider->nickname;
    }
    EXPECT_TRUE(cy.ask(Ask::teamChat(party, "Party", "psst")).hasErrors());
    EXPECT_TRUE(cy.ask(Ask::matchmaking(match_code::kHunt, party, 0)).hasErrors());
    // Nor can anybody wait in the hunt group of a party that is yet to be formed.
    EXPECT_TRUE(cy.ask(Ask::matchmaking(match_code::kHunt, bob.userId(), 0)).hasErrors());

    tell(ann, 1, bob.userId() + "/" + party);
    ASSERT_FALSE(bob.ask(Ask::joinTeam(party, "Party")).hasErrors());
    EXPECT_EQ(bob.ask(Ask::listTeams("Party")).teams.size(), 1u);
    ann.ask(Ask::teamChat(party, "Party", "hail"));
    EXPECT_TRUE(bob.pollUntil([&] { return !bob.chat.empty(); }));
    EXPECT_TRUE(pushesSoFar(cy, "teamChat").empty() && cy.chat.empty());
    EXPECT_FALSE(bob.ask(Ask::matchmaking(match_code::kHunt, party, 0)).hasErrors());

    // An invitation lets one in once.
    bob.ask(Ask::leaveTeam(party, "Party"));
    EXPECT_TRUE(bob.ask(Ask::joinTeam(party, "Party")).errorContains("NOT_INVITED"));

    // A party made open, as the team lobby sample makes its own, is listed to anybody and open to anybody.
    ASSERT_FALSE(cy.ask(Ask::createTeam(cy.userId(), "TEST", "Party", true)).hasErrors());
    const auto listed = bob.ask(Ask::listTeams("Party")).teams;
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, cy.userId());
    EXPECT_FALSE(bob.ask(Ask::joinTeam(cy.userId(), "Party")).hasErrors());
}

TEST_F(Parties, PartyEventsGoOnlyBetweenAPartyAndItsInviteesAndNoFasterThanPeoplePlay) {
    formParty();
    cy.ask(Ask::createTeam(cy.userId(), cy.userId(), "Party"));  // which makes him an owner too
    const std::string b = bob.userId(), a = ann.userId();
    tell(cy, 1, b + "/" + cy.userId());
    tell(cy, 2, b);
    tell(cy, 3, b);
    tell(cy, 4, b + "/" + a);
    for (const char* code : {"PartyInvate", "PartyAccept", "PartyDenid", "PartyReset"}) {
        EXPECT_TRUE(pushesSoFar(bob, code).empty()) << code;
        EXPECT_TRUE(pushesSoFar(ann, code).empty()) << code;
    }

    // The invitation names the party that the server knows, whatever its sender wrote.
    befriend(cy, bob);
    tell(cy, 1, b + "/" + a);
    const auto invitations = pushesSoFar(bob, "PartyInvate");
    ASSERT_EQ(invitations.size(), 1u);
    EXPECT_EQ(invitations[0].data["message"].asString(), cy.userId());

    constexpr int kFlood = 200;
    int answered = 0;
    for (int i = 0; i < kFlood; ++i)
        ann.session.send(Ask::event("PartyEvent", {{"Kind", 5}, {"Content", b}}), [&](const auto&) { ++answered; });
    ASSERT_TRUE(ann.pollUntil([&] { return answered == kFlood; }));
    const auto told = pushesSoFar(bob, "DungeonRequest").size();
    EXPECT_GE(told, 1u);
    EXPECT_LE(told, 20u);
}

TEST_F(Parties, ARefusedRequestChangesNothing) {
    const std::string world = "WORLDTEAMEnglish0";
    ann.ask(Ask::createTeam(world, world, world));
    bob.ask(Ask::joinTeam(world, world));
    // Making a team leaves the world teams first, and this one exists.
    EXPECT_TRUE(ann.ask(Ask::createTeam(world, world, world)).errorContains("ALREADY_EXISTS"));
    ASSERT_FALSE(ann.ask(Ask::teamChat(world, world, "still here")).hasErrors());
    EXPECT_TRUE(bob.pollUntil([&] { return !bob.chat.empty(); }));
}

}  // namespace
}  // namespace hw
