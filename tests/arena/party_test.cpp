// The party in the whole game, with a second player on the same server.

#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/storage/localization.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

class Party : public GameTest {
protected:
    void meetBob() {
        player.startAs({.userName = "Ann", .level = 50});
        bob.emplace(player.server(), AccountSeed{.userName = "Bob", .level = 30});
        bob->event("friendRequest", {{"player_id", player.userId()}});
        player.askServer("acceptFriendRequest", {{"userId", bob->userId()}});
    }

    void bobSends(PartyEvent kind, const std::string& content) {
        bob->event("PartyEvent", {{"Kind", static_cast<int>(kind)}, {"Content", content}});
        player.wait(0.4s);
    }

    void beInvitedByBob() {
        bobSends(PartyEvent::Invite, player.userId() + "/" + bob->userId());
        EXPECT_TRUE(player.sees("Bobland"));
        EXPECT_EQ(player.flaws(), "");
    }

    /// Loaded or not, no party is no party to invite a friend to.
    void inviteBobWithoutAParty() {
        player.openMenu("Online");
        player.click("OnlineWindow/Tabs/Friends");
        player.click("Pages/Friends/Rows/First");
        player.waitToSee(term("NotParty"));
        player.shot(player.language == Language::Korean ? "party-none-ko" : "party-none");
        EXPECT_EQ(player.flaws(), "");
        EXPECT_TRUE(bob->takePushes("PartyInvate").empty());
    }

    void joinBob() {
        bob->ask(BackendRequest::createTeam(bob->userId(), bob->userId(), "Party"));
        // The server names the leader's own party in an invitation; one that names another is not taken.
        hub().partyClass->Partysuggest("Bobland", player.userId(), bob->userId());
        EXPECT_FALSE(player.isShown("PartyWindows/Invitation"));
        beInvitedByBob();
        player.click("Invitation/No");
        EXPECT_EQ(bob->takePushes("PartyDenid").size(), 1u);
        beInvitedByBob();
        player.shot("party-invitation");
        player.click("Invitation/Yes");
        player.click("PartyWindows/Outcome/Yes");
        EXPECT_EQ(bob->takePushes("PartyAccept").size(), 1u);
    }

    std::optional<TestClient> bob;
};

TEST_F(Party, LeaderInvitesChecksLevelsAndCallsToAHunt) {
    meetBob();
    inviteBobWithoutAParty();
    player.click("FormParty");
    player.click("PartyWindows/Create/Yes");
    player.click("PartyWindows/Outcome/Yes");
    player.shot("party-friends");
    player.click("Pages/Friends/Rows/First");
    const std::string party = bob->takePushes("PartyInvate").at(0).data["message"].asString();
    bob->ask(BackendRequest::joinTeam(party, "Party"));
    bobSends(PartyEvent::Accept, party);
    player.click("OnlineWindow/Close");

    player.click("PartyButton");
    player.wait(4s);
    player.shot("party-list");
    EXPECT_EQ(player.reads("Members/Member1"), "Bobland");
    EXPECT_TRUE(player.isShown("Member0/Crown"));
    EXPECT_EQ(player.flaws(), "");
    player.click("PartyList/Close");

    gateway().MyID.clear();  // as in an account's first session
    player.openMenu("Hunts");
    for (const int level : {30, 31}) {
        player.click("HuntLevel0");
        player.wait(3s);
        EXPECT_TRUE(player.isShown("Party/Checking"));
        EXPECT_EQ(bob->takePushes("DungeonRequest").size(), 1u);
        bobSends(PartyEvent::TellLevel, fmt::format("{}/{}", level, party));
        player.waitToSee(level == 30 ? "[Bobland]" : "The whole party can enter.");
        player.shot(fmt::format("party-check{}", level));
        EXPECT_EQ(player.flaws(), "");
        if (level == 30) player.click("HuntDetail/Close");
    }
    player.server().takeSent();
    player.click("Party/Summon");
    EXPECT_EQ(bob->takePushes("DugeonJoin").at(0).data["message"].asString(), "0:0");
    for (const std::string& sent : player.server().takeSent()) {
        if (sent.find("\"Kind\":8") == std::string::npos) continue;
        EXPECT_EQ(sent.find(player.userId()), std::string::npos) << "the call goes to the others: " << sent;
    }

    bob.reset();
    player.wait(1s);
    EXPECT_FALSE(hub().partyClass->PartyManager.partyInfo[1].Online);
}

TEST_F(Party, MemberAnswersTheCheckAndFollowsOnlyToARealHunt) {
    player.language = Language::Korean;
    meetBob();
    inviteBobWithoutAParty();
    player.click("OnlineWindow/Close");
    joinBob();
    player.turnUpright();
    player.click("PartyButton");
    player.wait(3s);
    player.shot("party-upright");
    EXPECT_EQ(player.flaws(), "");
    player.click("PartyList/Close");
    player.openMenu("Hunts");
    player.click("HuntLevel0");
    player.waitToSee(term("NotOwner"));
    player.wait(0.5s);
    player.shot("party-member-hunt");
    EXPECT_EQ(player.flaws(), "");
    player.click("HuntDetail/Close");

    bobSends(PartyEvent::AskLevels, player.userId());
    EXPECT_EQ(bob->takePushes("DugeonResponse").at(0).data["message"].asString(), "50");
    for (const char* nonsense : {"", "F", "6:0", "-1:0", "0:4", "0:30", "0:x", "0:1:2"}) {
        bobSends(PartyEvent::CallToHunt, player.userId() + ";" + nonsense);
        EXPECT_FALSE(player.isShown("PartyWindows/Follow")) << nonsense;
    }
    bobSends(PartyEvent::CallToHunt, player.userId() + ";1:12");
    EXPECT_EQ(player.flaws(), "");
    player.click("PartyWindows/Follow/Yes");
    EXPECT_EQ(hub().CurrentContent, Content::Hunt);
    EXPECT_EQ(hub().contentManager->HuntLevel, 12);
    EXPECT_EQ(hub().CurrentQuality, UIItemQuality::Common);
}

TEST_F(Party, LeavingTwiceAsksTheServerOnce) {
    player.startAs({.userName = "Ann", .level = 50});
    hub().partyClass->PartyCreate(0);
    player.click("PartyWindows/Outcome/Yes");
    player.server().setLag(30);
    player.click("PartyButton");
    for (int press = 0; press < 2; ++press) {
        player.click("PartyList/Quit");
        player.click("Parting/Yes");
    }
    player.server().setLag(0);
    player.waitUntilHidden("PartyButton");
    hub().partyClass->PartyRemove();  // a question that was left open
    player.wait(0.5s);
    EXPECT_FALSE(hub().partyClass->PartyManager.Parting);
}

TEST_F(Party, AMemberWhoLeavesAsTheLeaderDropsThePartyHasLeftIt) {
    errors.allowRefusal("leaveTeam", "INVALID");  // the party is no more
    meetBob();
    joinBob();
    player.server().setLag(20);
    player.click("PartyButton");
    player.click("PartyList/Quit");
    player.click("Parting/Yes");
    bob->ask(BackendRequest::dropTeam(bob->userId(), "Party"));
    player.server().setLag(0);
    player.waitUntilHidden("PartyButton");
    player.wait(1s);
    EXPECT_FALSE(player.sees(term("DontLeave")));
    EXPECT_FALSE(hub().partyClass->PartyManager.Parting);
    EXPECT_EQ(player.flaws(), "");
}

TEST_F(Party, MembershipOutlivesARestartAndEndsByLeaving) {
    errors.allowRefusal("joinTeam", "NOT_INVITED");  // an invitation to a party that has been dropped
    meetBob();
    joinBob();
    player.restartGame();
    EXPECT_EQ(bob->takePushes("RequestDugeoning").size(), 1u);
    bobSends(PartyEvent::Invite, player.userId() + "/" + bob->userId());
    EXPECT_FALSE(player.isShown("PartyWindows/Invitation")) << "she is in his party already";

    hub().ChangeContent("StoryMode");  // a party is left at the wall only
    player.waitUntil([] { return hub().CurrentContent == Content::StoryMode; });
    player.wait(5s);
    if (player.isShown("ResultWindow")) player.click("ResultWindow/Close");
    player.click("PartyButton");
    player.click("PartyList/Quit");
    player.waitToSee("Return to the wall first.");
    EXPECT_FALSE(player.isShown("PartyWindows/Parting")) << "no question whose answer is known";
    if (player.isShown("PartyList")) player.click("PartyList/Close");
    player.click("Hud/LeaveTown");
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; });
    player.wait(5s);
    if (player.isShown("ResultWindow")) player.click("ResultWindow/Close");

    player.click("PartyButton");
    player.server().takeSent();
    player.click("PartyList/Quit");
    player.click("Parting/Yes");
    player.waitUntilHidden("PartyButton");
    EXPECT_FALSE(player.isShown("PartyList"));
    EXPECT_EQ(bob->takePushes("PartyReset").size(), 1u) << "from the server";
    for (const std::string& sent : player.server().takeSent())
        EXPECT_FALSE(sent.find("PartyEvent") != std::string::npos && sent.find("\"Kind\":4") != std::string::npos)
            << "a reset that would reach nobody: " << sent;
    EXPECT_EQ(bob->ask(BackendRequest::myTeams("Party")).teams.at(0).members.size(), 1u);

    // An invitation lasts only as long as its party.
    beInvitedByBob();
    bob->ask(BackendRequest::dropTeam(bob->userId(), "Party"));
    bob->ask(BackendRequest::createTeam(bob->userId(), bob->userId(), "Party"));
    player.click("Invitation/Yes");
    player.waitToSee("You could not join.");
    player.click("PartyWindows/Outcome/Yes");
    EXPECT_FALSE(hub().partyClass->PartyManager.Parting);
}

}  // namespace
}  // namespace hw
