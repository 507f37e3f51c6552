/*
 * Drives friendships, parties, world teams and party events through connected test clients, and
 * checks both the answers and the pushes that reach the others. An invitation needs a friendship
 * and joining a party needs an invitation, so formParty builds on invite, and invite on befriend.
 * Taking pushes removes them from the client, so a later count covers what came since the last
 * one. Waiting is done by advancing the server's clock, and a client that goes out of scope stands
 * for a player whose link has ended.
 */
#include "server/context.hpp"
#include "server/server_test.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;

class Social : public ServerTest {
protected:
    // The list is an object keyed by position, "0" for the first entry. It holds open requests as
    // well as friendships, told apart by their status.
    static Json friends(TestClient& client) { return client.event("getPlayerFriends")["friendsList"]; }
    // The order matters: the second player can accept only what the first has asked. The pushes
    // that this causes stay with both clients until a test takes them.
    static void befriend(TestClient& one, TestClient& other) {
        one.event("friendRequest", {{"player_id", other.userId()}});
        other.event("acceptFriendRequest", {{"userId", one.userId()}});
    }
    /// Ann invites the friend, who may then join her party.
    void invite(TestClient& guest) {
        befriend(ann, guest);
        // Content names the guest first and the party's owner after the slash.
        ann.event("PartyEvent", {{"Kind", 1}, {"Content", guest.userId() + "/" + ann.userId()}});
        // Taken here so that a later count of invitations starts from nothing; otherwise Bob's
        // from formParty would show up in the first case of PartyEventsReachWhomTheyMay.
        guest.takePushes("PartyInvate");
    }
    // The party's id is Ann's own user id, which is how the tests address it afterwards. A failed
    // ASSERT leaves this helper but not the test that called it.
    void formParty() {
        ASSERT_FALSE(ann.ask(Ask::createTeam(ann.userId(), ann.userId(), "Party")).hasErrors());
        invite(bob);
        ASSERT_FALSE(bob.ask(Ask::joinTeam(ann.userId(), "Party")).hasErrors());
    }

    // Cy starts without friends or a party, which makes him the outsider whom news must not reach
    // until a test befriends him. As a member of the derived class he is built after the server
    // and destroyed before it.
    TestClient cy{server, {.userName = "Cy"}};
};

TEST_F(Social, AFriendshipFromRequestToEnd) {
    EXPECT_TRUE(refuses(ann, "findPlayers", {{"displayName", "Nowhere"}}));
    const Json id = ann.event("findPlayers", {{"displayName", "Bobland"}})["Player"];
    ann.event("friendRequest", {{"player_id", id}});
    EXPECT_EQ(bob.takePushes("friendRequestMessage").at(0).data["displayName"], Json("Annland"));
    EXPECT_EQ(friends(ann)["0"],
              Json::object({{"displayName", "Bobland"}, {"status", "send"}, {"Id", id}, {"online", "false"}}))
        << "whether he is online is for his friends to know";
    EXPECT_EQ(friends(bob)["0"]["status"], Json("pending"));
    EXPECT_TRUE(refuses(ann, "acceptFriendRequest", {{"userId", id}})) << "nobody accepts their own request";
    // A search tells how the one found stands with the finder, so that the game greys a request that would fail.
    const auto standing = [](TestClient& finder, const char* name) {
        return finder.event("findPlayers", {{"displayName", name}})["status"];
    };
    EXPECT_EQ(standing(ann, "Bobland"), Json("send"));
    EXPECT_EQ(standing(bob, "Annland"), Json("pending"));
    EXPECT_EQ(standing(ann, "Annland"), Json("self"));
    EXPECT_TRUE(standing(cy, "Annland").isNull());

    bob.event("acceptFriendRequest", {{"userId", ann.userId()}});
    EXPECT_EQ(ann.takePushes("friendAcceptedMessage").size(), 1u);
    EXPECT_EQ(standing(bob, "Annland"), Json("accepted"));
    // This request is left open on purpose. It shows below that a message to friends passes over
    // someone not yet accepted, and it is the one entry left in Ann's list once Bob is gone.
    cy.event("friendRequest", {{"player_id", ann.userId()}});
    ann.event("FriendMessage", {{"Context", "hello"}});
    EXPECT_EQ(bob.takePushes("friendMessage").at(0).data["message"], Json("hello"));
    EXPECT_TRUE(cy.takePushes("friendMessage").empty());

    // Declining also ends a friendship that was already accepted, and removes it from both lists.
    bob.event("declineFriendRequest", {{"userId", ann.userId()}});
    EXPECT_EQ(ann.takePushes("friendRequestDeclined").size(), 1u);
    EXPECT_EQ(friends(ann).size(), 1);
    EXPECT_EQ(friends(bob).size(), 0);
}

TEST_F(Social, ComingAndGoingReachesFriendsAndPartyAndEndsWorldChat) {
    formParty();
    ann.ask(Ask::createTeam("WORLDTEAMKorean0", "world", "WORLDTEAMKorean0"));
    {
        TestClient dee(server, {.userName = "Dee"});
        befriend(dee, cy);
        invite(dee);
        dee.ask(Ask::joinTeam(ann.userId(), "Party"));
        dee.ask(Ask::joinTeam("WORLDTEAMKorean0", "WORLDTEAMKorean0"));
    }
    EXPECT_TRUE(cy.takePushes("friendDisconnectMessage").empty()) << "before Dee has stayed away for a while";
    // Ten seconds are enough for the departure to be told; in the next test a return after nine
    // comes in time.
    server.advance(10);
    EXPECT_EQ(cy.takePushes("friendDisconnectMessage").size(), 1u);
    EXPECT_EQ(bob.takePushes("OnlineOff").at(0).data["displayName"], Json("Deeland"));
    // Members stand in the order of joining: Ann, Bob, Dee. Losing the link leaves Dee in the
    // party, marked as offline.
    EXPECT_FALSE(ann.ask(Ask::myTeams("Party")).teams.at(0).members.at(2).online);

    TestClient dee(server, {.userName = "Dee"});
    EXPECT_EQ(cy.takePushes("friendOnlineMessage").size(), 1u);
    EXPECT_EQ(ann.takePushes("OnlineOn").size(), 1u);
    EXPECT_EQ(dee.ask(Ask::myTeams("Party")).teams.size(), 1u);
    // A member who joins again is refused with ALREADY_JOINED, so success here means that the
    // world team let Dee go with the old link, unlike the party.
    EXPECT_FALSE(dee.ask(Ask::joinTeam("WORLDTEAMKorean0", "WORLDTEAMKorean0")).hasErrors());
}

/// A link that breaks on a stalled line is resumed as soon as the line is back: that player never left.
TEST_F(Social, WhoIsBackWithinSecondsHasNotLeft) {
    // The optional lets the test end the link and make a new one for the same account at chosen
    // moments.
    std::optional<TestClient> dee(std::in_place, server, AccountSeed{.userName = "Dee"});
    befriend(*dee, cy);
    dee.reset();
    server.advance(9);
    dee.emplace(server, AccountSeed{.userName = "Dee"});
    // Now eleven seconds have passed since the break, longer than a departure takes to be told, so
    // the return must have called off the news and not merely come before it.
    server.advance(2);
    for (const char* news : {"friendDisconnectMessage", "friendOnlineMessage"})
        EXPECT_TRUE(cy.takePushes(news).empty()) << news;
}

/// A player still seated in a hunt plays on there, whatever became of the backend link: no friend is told that he left
/// until the seat is gone too.
TEST_F(Social, WhoStillHasASeatHasNotLeft) {
    TestClient dee(server, {.userName = "Dee"});
    befriend(dee, cy);
    dee.joinMatch(match_code::kHunt, "ROOM0Poor");
    {
        TestClient eve(server, {.userName = "Eve"});  // who leaves for good meanwhile
        befriend(eve, cy);
    }
    // The backend link ends, and Dee's game is not asked to make another.
    server.perform(
        [&](server::Context& context) { context.outbox.close(context.presence.find(dee.userId())->remote); });
    dee.session.poll(0);
    server.advance(60);
    const std::vector<ScriptMessage> told = cy.takePushes("friendDisconnectMessage");
    ASSERT_EQ(told.size(), 1u) << "Eve's departure, not Dee's while she is seated";
    EXPECT_EQ(told[0].data["displayName"], Json("Eveland"));
    dee.relay.disconnect();
    // One second is enough: the wait after the broken link ran out long ago, and the seat alone
    // held the news back.
    server.advance(1);
    EXPECT_EQ(cy.takePushes("friendDisconnectMessage").size(), 1u);
}

TEST_F(Social, WorldChatIsFoundByIdAndReachesMembersOnly) {
    const std::string world = "WORLDTEAMEnglish1";
    EXPECT_TRUE(ann.ask(Ask::joinTeam(world, world)).errorContains("INVALID"));
    // The team is made under the type WORLDTEAMEnglish0, while the requests around it name
    // WORLDTEAMEnglish1 as both id and type. They still find it, so the id decides.
    ann.ask(Ask::createTeam(world, world, "WORLDTEAMEnglish0"));
    EXPECT_TRUE(ann.ask(Ask::joinTeam(world, world)).errorContains("ALREADY_JOINED"));
    bob.ask(Ask::joinTeam(world, world));

    ann.ask(Ask::teamChat(world, world, "hail"));
    EXPECT_TRUE(cy.ask(Ask::teamChat(world, world, "psst")).hasErrors());
    bob.poll();
    ASSERT_EQ(bob.chat.size(), 1u);
    EXPECT_EQ(bob.chat[0].senderName + bob.chat[0].text, "Annlandhail");
    EXPECT_TRUE(cy.chat.empty());
}

/// A world team is anybody's to join and ends with a member's link, so its views show a stranger neither who made it
/// nor who is in it: Bob, a stranger, sees himself alone; Cy, Ann's friend, sees her, and whether she is online.
TEST_F(Social, AWorldTeamShowsItsMembersOnlyToTheirFriends) {
    const std::string world = "WORLDTEAMEnglish0";
    ann.ask(Ask::createTeam(world, world, world));
    befriend(ann, cy);
    // Writes each member as an id, followed by a plus sign when online, so that one comparison
    // covers who is shown, in which order and in what state.
    const auto memberIds = [](const BackendAnswer& answer) {
        std::vector<std::string> ids;
        for (const TeamMember& member : answer.teams.at(0).members)
            ids.push_back(member.id + (member.online ? "+" : ""));
        return ids;
    };
    EXPECT_EQ(memberIds(bob.ask(Ask::joinTeam(world, world))), std::vector({bob.userId() + "+"}));
    // Bob joined before Cy and is still left out, since the two are not friends.
    EXPECT_EQ(memberIds(cy.ask(Ask::joinTeam(world, world))), std::vector({ann.userId() + "+", cy.userId() + "+"}));
    EXPECT_EQ(memberIds(bob.ask(Ask::myTeams(world))), std::vector({bob.userId() + "+"}));
    // The public list is barer than a member's own view: even Cy, who is Ann's friend and in the
    // team, gets no owner and no members from it.
    for (TestClient* asker : {&bob, &cy}) {
        const auto listed = asker->ask(Ask::listTeams(world)).teams;
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].ownerId, "");
        EXPECT_TRUE(listed[0].members.empty());
    }
    // A party's members see one another, as a party hears of its members' coming and going.
    formParty();
    // forming the party has made Bob Ann's friend, so the checks that need him as a stranger must
    // come before it.
    EXPECT_EQ(memberIds(bob.ask(Ask::myTeams("Party"))), std::vector({ann.userId() + "+", bob.userId() + "+"}));
    EXPECT_EQ(bob.ask(Ask::myTeams("Party")).teams.at(0).ownerId, ann.userId());
}

TEST_F(Social, APartyHoldsFourAndNobodyIsInTwo) {
    formParty();
    EXPECT_TRUE(cy.ask(Ask::createTeam(bob.userId(), "theft", "Party")).hasErrors());
    cy.ask(Ask::createTeam(cy.userId(), "own", "Party"));
    EXPECT_TRUE(bob.ask(Ask::joinTeam(cy.userId(), "Party")).hasErrors());
    EXPECT_TRUE(bob.ask(Ask::dropTeam(ann.userId(), "Party")).hasErrors());

    // Both guests go out of scope after joining but keep their places, which brings the party to
    // four with Ann and Bob.
    for (const char* name : {"Dee", "Eli"}) {
        TestClient guest(server, {.userName = name});
        invite(guest);
        guest.ask(Ask::joinTeam(ann.userId(), "Party"));
    }
    // Cy has to give up his own party first, or the refusal below would not be about the number of
    // members.
    cy.ask(Ask::dropTeam(cy.userId(), "Party"));
    invite(cy);
    EXPECT_TRUE(cy.ask(Ask::joinTeam(ann.userId(), "Party")).errorContains("MAX_MEMBERS_REACHED"));
    bob.ask(Ask::leaveTeam(ann.userId(), "Party"));
    EXPECT_EQ(ann.takePushes("PartyReset").size(), 1u) << "those who stay are told";
    std::string names;
    // The refused attempt did not use up Cy's invitation: he gets in now without a new one, and
    // takes the last place in the order.
    const BackendAnswer joined = cy.ask(Ask::joinTeam(ann.userId(), "Party"));
    for (const TeamMember& member : joined.teams.at(0).members) names += member.displayName;
    EXPECT_EQ(names, "AnnlandDeelandElilandCyland");

    ann.ask(Ask::dropTeam(ann.userId(), "Party"));
    EXPECT_TRUE(cy.ask(Ask::myTeams("Party")).teams.empty());
    EXPECT_EQ(cy.takePushes("PartyReset").size(), 1u);
    EXPECT_TRUE(ann.takePushes("PartyReset").empty());
    ASSERT_FALSE(ann.ask(Ask::createTeam(ann.userId(), "anew", "Party")).hasErrors());
    EXPECT_TRUE(cy.ask(Ask::joinTeam(ann.userId(), "Party")).errorContains("NOT_INVITED")) << "the old party's";
    // The friendship from formParty outlives the party, so Bob needs a new invitation but no new
    // request.
    ann.event("PartyEvent", {{"Kind", 1}, {"Content", bob.userId() + "/" + ann.userId()}});
    EXPECT_FALSE(bob.ask(Ask::joinTeam(ann.userId(), "Party")).hasErrors());
}

TEST_F(Social, PartyEventsReachWhomTheyMay) {
    formParty();
    befriend(ann, cy);
    const std::string a = ann.userId(), b = bob.userId(), c = cy.userId(), all = a + "/" + b + "/" + c;
    // The cases run in order on one server and build on each other: Ann's invitation in the first
    // is what Cy may decline later, once. Names in reached are joined in the order Ann, Bob, Cy,
    // and an empty one means that nobody gets the push. The message is what is left of the content
    // without the addressees: "57" from "57/" and an id, or "2:5" from what follows the semicolon.
    const struct {
        TestClient& from;
        int kind;
        std::string content, push, reached, message;
    } cases[] = {
        {ann, 1, c + "/" + b, "PartyInvate", "Cy", a},  // to friends who are not in the party yet
        {bob, 1, c + "/" + a, "PartyInvate", ""},
        {bob, 2, a, "PartyAccept", "Ann"},
        {cy, 2, a, "PartyAccept", ""},
        {cy, 3, a, "PartyDenid", "Ann"},  // once for each invitation
        {cy, 3, a, "PartyDenid", ""},
        {bob, 3, a, "PartyDenid", ""},
        {bob, 4, all, "PartyReset", "Ann"},
        {cy, 4, all, "PartyReset", ""},
        {ann, 5, all, "DungeonRequest", "Bob"},
        {bob, 5, all, "DungeonRequest", ""},
        {bob, 6, "57/" + a, "DugeonResponse", "Ann", "57"},
        {cy, 6, "57/" + a, "DugeonResponse", ""},
        {bob, 7, all, "OnlineOn", "Ann"},
        {cy, 7, "", "OnlineOn", ""},
        {ann, 8, all + ";2:5", "DugeonJoin", "Bob", "2:5"},  // never back to its sender
        {bob, 8, all + ";2:5", "DugeonJoin", ""},
        {bob, 9, all, "RequestDugeoning", "Ann"},
        {ann, 10, b + "/2:5", "ResonpneDugeoning", "Bob", "2:5"},
        {ann, 10, "F", "ResonpneDugeoning", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("kind {} from {}", each.kind, each.from.nickname));
        // The answer is ignored, as the pushes alone decide whether a case holds.
        errorOf(each.from, "PartyEvent", {{"Kind", each.kind}, {"Content", each.content}});
        std::string reached;
        // The sender is asked too, so an event that came back to its sender would show.
        for (TestClient* client : {&ann, &bob, &cy}) {
            for (const ScriptMessage& push : client->takePushes(each.push)) {
                reached += client->nickname;
                EXPECT_EQ(push.data["message"].asString(), each.message);
                EXPECT_EQ(push.data["senderId"].asString(), each.from.userId());
            }
        }
        EXPECT_EQ(reached, each.reached);
    }
}

TEST_F(Social, OneWhoSendsPartyEventsFasterThanPlayersDoWaitsAWhile) {
    formParty();
    const auto sendMany = [&](int count) {
        for (int i = 0; i < count; ++i) bob.ask(Ask::event("PartyEvent", {{"Kind", 7}, {"Content", ann.userId()}}));
        return ann.takePushes("OnlineOn").size();
    };
    // Twenty pass at once and the other thirty are dropped. After 1.5 seconds three more pass, a
    // rate of two a second, so the dropped ones left no debt to work off first.
    EXPECT_EQ(sendMany(50), 20u);
    server.advance(1.5);
    EXPECT_EQ(sendMany(5), 3u);
    EXPECT_EQ(errorOf(ann, "PartyEvent", {{"Kind", 7}, {"Content", bob.userId()}}), "null") << "each has his own";
}

}  // namespace
}  // namespace hw
