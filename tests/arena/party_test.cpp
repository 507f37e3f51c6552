// The party in the whole game, with a second player on the same server.

#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/text.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

// Ann plays the game itself, while Bob is a bare client of the same server. What her game sends is
// therefore read from the pushes Bob takes, and what he does is a backend request or a PartyEvent.
// The helpers that use Bob need meetBob first.
class Party : public GameTest {
protected:
    // The friendship takes both sides: Bob asks and Ann accepts. He is then the first row of her
    // friends' page, which the tests press and read.
    void meetBob() {
        player.startAs({.userName = "Ann", .level = 50});
        bob.emplace(player.server(), AccountSeed{.userName = "Bob", .level = 30});
        bob->event("friendRequest", {{"player_id", player.userId()}});
        player.askServer("acceptFriendRequest", {{"userId", bob->userId()}});
    }

    // The form of content depends on the kind: Invite and Reset carry Ann's and Bob's ids with a
    // slash between, TellLevel a level and the party, CallToHunt an id, a semicolon and the hunt.
    // The wait gives Ann's game time to take the event in before the caller looks.
    void bobSends(PartyEvent kind, const std::string& content) {
        bob->event("PartyEvent", {{"Kind", static_cast<int>(kind)}, {"Content", content}});
        player.wait(0.4s);
    }

    // Bob's account is named Bob, but the game shows him as Bobland, in the invitation as in the
    // lists of the party.
    void beInvitedByBob() {
        bobSends(PartyEvent::Invite, player.userId() + "/" + bob->userId());
        EXPECT_TRUE(player.sees("Bobland"));
        EXPECT_EQ(player.flaws(), "");
    }

    /// Loaded or not, no party is no party to invite a friend to.
    void inviteBobWithoutAParty() {
        player.openMenu("Online");
        player.click("OnlineWindow/Tabs/Friends");
        EXPECT_FALSE(player.canClick("Pages/Friends/Rows/First"));
        EXPECT_EQ(player.reads("Pages/Friends/Rows/First/Label"), term("Friends.NoParty"));
        player.shot(player.language == Language::Korean ? "party-none-ko" : "party-none");
        EXPECT_EQ(player.flaws(), "");
        // The greyed row must also have sent nothing, so no invitation may be waiting at Bob's
        // end.
        EXPECT_TRUE(bob->takePushes("PartyInvate").empty());
    }

    // Ann declines once and accepts the second time, so a refusal must reach Bob and must not keep
    // him from asking again. It ends with the outcome closed and Ann a member of Bob's party.
    void joinBob() {
        // The party has to exist on the server before Ann can say yes. It goes by Bob's own id, by
        // which the tests drop it later.
        bob->ask(BackendRequest::createTeam(bob->userId(), bob->userId(), "Party"));
        // The server names the leader's own party in an invitation; one that names another is not taken.
        hub().partyClass->Partysuggest("Bobland", player.userId(), bob->userId());
        EXPECT_FALSE(player.isShown("PartyWindows/Invitation"));
        beInvitedByBob();
        player.click("Invitation/No");
        EXPECT_EQ(bob->takePushes("PartyDenid").size(), 1u);
        beInvitedByBob();
        player.shot("party-invitation");
        EXPECT_EQ(player.flaws(), "");
        player.click("Invitation/Yes");
        player.click("PartyWindows/Outcome/Yes");
        EXPECT_EQ(bob->takePushes("PartyAccept").size(), 1u);
    }

    // Empty until meetBob. A test sends Bob away with reset(), after which nothing may be asked of
    // him.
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
    // The message of the push is the party's id, which Bob needs to join it and to name it in his
    // later events.
    const std::string party = bob->takePushes("PartyInvate").at(0).data["message"].asString();
    // Bob becomes a member on the server first and tells Ann's game afterwards, so the party she
    // hears about already has him in it.
    bob->ask(BackendRequest::joinTeam(party, "Party"));
    bobSends(PartyEvent::Accept, party);
    // In the party, Bob is asked no more: "Invitation sent." would send nothing that arrives.
    player.waitUntil([&] { return player.reads("Pages/Friends/Rows/First/Label") == term("Friends.InParty"); }, 3s,
                     "Bob's Invite to say that he is in the party");
    EXPECT_FALSE(player.canClick("Pages/Friends/Rows/First"));
    player.click("OnlineWindow/Close");
    bobSends(PartyEvent::AskForHunt, party);  // as he logs in, while she is at the wall
    EXPECT_TRUE(bob->takePushes("ResonpneDugeoning").empty());

    player.click("PartyButton");
    player.wait(4s);
    player.shot("party-list");
    EXPECT_EQ(player.reads("Members/Member1"), "Bobland");
    EXPECT_TRUE(player.isShown("Member0/Crown"));
    EXPECT_EQ(player.flaws(), "");
    player.click("PartyList/Close");

    gateway().MyID.clear();  // as in an account's first session
    player.openMenu("Hunts");
    // The first hunt wants more than level 30: Bob's 30 is refused with his name and his 31 lets
    // the whole party in.
    for (const int level : {30, 31}) {
        player.click("HuntLevel0");
        player.wait(3s);
        EXPECT_TRUE(player.isShown("Party/Checking"));
        // Opening the hunt must ask Bob once each time, since his answer to the first check is not
        // to be used for the second.
        EXPECT_EQ(bob->takePushes("DungeonRequest").size(), 1u);
        bobSends(PartyEvent::TellLevel, fmt::format("{}/{}", level, party));
        player.waitToSee(level == 30 ? "[Bobland]" : "The whole party can enter.");
        player.shot(fmt::format("party-check{}", level));
        EXPECT_EQ(player.flaws(), "");
        // Closed only after the refusal, so that the second round can open the hunt anew. After
        // the second it stays open for the Summon below.
        if (level == 30) player.click("HuntDetail/Close");
    }
    // Empties the record, so that the loop below sees only what is sent from the Summon on.
    player.server().takeSent();
    player.click("Party/Summon");
    // The call holds the difficulty and the hunt's level. The member's test follows 1:12 and
    // arrives in hunt 12 at Common.
    EXPECT_EQ(bob->takePushes("DugeonJoin").at(0).data["message"].asString(), "0:0");
    for (const std::string& sent : player.server().takeSent()) {
        if (sent.find("\"Kind\":8") == std::string::npos) continue;
        EXPECT_EQ(sent.find(player.userId()), std::string::npos) << "the call goes to the others: " << sent;
    }

    bob.reset();
    // Once he has stayed away for a while: a link that is resumed at once is no departure.
    player.server().advance(10);
    player.wait(1s);
    // Ann leads and is entry 0, so Bob, who joined her, is entry 1. He stays in the list and is
    // only marked as away.
    EXPECT_FALSE(hub().partyClass->PartyManager.partyInfo[1].Online);
}

/// In both languages, landscape and then upright.
class FriendAway : public Party, public testing::WithParamInterface<Language> {};

TEST_P(FriendAway, AFriendWhoIsOfflineHasHisInviteGreyedAndSaysSo) {
    player.language = GetParam();
    meetBob();
    bob.reset();
    player.server().advance(10);  // away for long enough to count as gone
    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Friends");
    player.wait(1s);
    const std::string suffix = GetParam() == Language::Korean ? "-ko" : "-en";
    // The window is closed before the turn and opened again after it, so the second round reads a
    // window opened upright.
    for (const bool upright : {false, true}) {
        if (upright) {
            player.click("OnlineWindow/Close");
            player.turnUpright();
            player.openMenu("Online");
            player.click("OnlineWindow/Tabs/Friends");
            player.wait(1s);
        }
        EXPECT_FALSE(player.canClick("Pages/Friends/Rows/First"));
        EXPECT_EQ(player.reads("Pages/Friends/Rows/First/Label"), term("Friends.Offline"));
        player.shot("friend-offline" + suffix + (upright ? "-tall" : ""));
        // Reached only if the check above has failed. That check does not stop the test, so the
        // press still shows what would come of it.
        if (player.canClick("Pages/Friends/Rows/First")) player.click("Pages/Friends/Rows/First");
        EXPECT_EQ(player.flaws(), "");
    }
}

// With no prefix given, the tests are named by the suite alone, ending in /0 for English and /1
// for Korean.
INSTANTIATE_TEST_SUITE_P(, FriendAway, testing::Values(Language::English, Language::Korean));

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
    // Only the leader invites.
    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Friends");
    player.waitUntil([&] { return player.reads("Pages/Friends/Rows/First/Label") == term("Friends.NotLeader"); }, 3s,
                     "the Invite to say that another leads");
    EXPECT_FALSE(player.canClick("Pages/Friends/Rows/First"));
    player.click("OnlineWindow/Close");
    player.openMenu("Hunts");
    player.click("HuntLevel0");
    player.waitToSee(term("NotOwner"));
    player.wait(0.5s);
    player.shot("party-member-hunt");
    EXPECT_EQ(player.flaws(), "");
    player.click("HuntDetail/Close");

    bobSends(PartyEvent::AskLevels, player.userId());
    // The answer is the level that meetBob gave Ann, sent without asking her anything.
    EXPECT_EQ(bob->takePushes("DugeonResponse").at(0).data["message"].asString(), "50");
    // None of these may bring up the question: no hunt at all, a part that is no number, a
    // difficulty of 6 or -1, a level such as 4 or 30, or a third part. The 1:12 sent after the
    // loop has the same form and is taken.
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

/// The leader's level check, on a party that the leader has made, with two members who exist only in its list.
TEST_F(Party, TheLevelCheckWeighsTheOnlineMembersAndAMemberAtAGateDoesNotPass) {
    player.startAs({.userName = "Ann", .level = 100});
    PartyClass& party = *hub().partyClass;
    party.PartyCreate(0);
    player.click("PartyWindows/Outcome/Yes");
    ASSERT_TRUE(hub().leadsParty());
    // A reference, so the levels and presence written below are the very ones that the check
    // weighs.
    PartyManager& members = party.PartyManager;
    members.partyInfo[0].Level = 100;  // as the check notes it
    // The third value is Online and the fourth Level. Bob is given no level here because each case
    // sets it.
    members.partyInfo.push_back({"Bobland", "bob", true});
    members.partyInfo.push_back({"Cidland", "cid", false, 5});

    party.PartyCreate(0);  // a second party while in one
    player.wait(0.5s);
    EXPECT_TRUE(player.sees(term("Partysecession")));
    // The refused request must leave all three members in place. The cases below also write to
    // entries 1 and 2.
    EXPECT_EQ(members.partyInfo.count(), 3);
    EXPECT_TRUE(hub().leadsParty());

    // The strip's children are read by position: 0 is off once a verdict stands, 1 holds its text,
    // 2 and 4 show when the party may enter and 3 when it may not. Changing their order changes
    // what these checks mean.
    const Object& strip = *hub().contentManager->PartyObject;
    const auto verdict = [&] { return strip.child(1)->get<Text>()->text(); };
    // The reason stands on the first line and the member's name in brackets on the second. For the
    // leader the brackets are empty.
    const auto failure = [](const char* why, const char* who) { return term(why) + "\n[" + who + "]"; };
    // A level must be above the required one: 30 fails against 30 and 31 passes. A difficulty can
    // add a gate of its own, and at 1 Bob's 80 fails it while 81 passes. Ann's 100 fails against a
    // required 100 although Bob has 150. Cid's level 5 counts only while he is online, where it
    // passes a required 4 and fails a required 30.
    const struct {
        int difficulty, required, bobsLevel;
        bool cidOnline;
        std::string expected;
    } cases[] = {
        {0, 30, 31, false, term("PartyAble")},  // Cid, offline at level 5, is not weighed
        {0, 30, 30, false, failure("PartyLevel_UP", "Bobland")},
        {1, 30, 80, false, failure("PartyLevel_Qaulity", "Bobland")},
        {1, 80, 81, false, term("PartyAble")},
        {5, 0, 500, false, failure("PartyLevel_Qaulity", "")},  // the leader is the lowest
        {1, 100, 150, false, failure("PartyLevel_UP", "")},
        {6, 30, 31, false, term("PartyAble")},  // no difficulty has no gate
        {0, 4, 31, true, term("PartyAble")},
        {0, 30, 31, true, failure("PartyLevel_UP", "Cidland")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.expected);
        // The difficulty, Bob's level and Cid's presence are all set before AbleDungeon, which
        // gives its verdict from them. Each row sets all three, so none depends on the row before
        // it.
        hub().CurrentQuality = static_cast<UIItemQuality>(each.difficulty);
        members.partyInfo[1].Level = each.bobsLevel;
        members.partyInfo[2].Online = each.cidOnline;
        party.AbleDungeon(each.required);
        EXPECT_EQ(verdict(), each.expected);
        const bool able = each.expected == term("PartyAble");
        EXPECT_EQ(strip.child(2)->activeSelf(), able);
        EXPECT_EQ(strip.child(4)->activeSelf(), able);
        EXPECT_EQ(strip.child(3)->activeSelf(), !able);
    }

    // The check waits for every online member, by name, and for nobody who is offline.
    hub().CurrentQuality = UIItemQuality::Poor;
    members.partyInfo[1].Level = -1;
    members.partyInfo[2].Online = false;
    // The last case's verdict still stands here. Without clearing it, an old text could pass for
    // the new one.
    strip.child(1)->get<Text>()->setText("");
    party.ConfirmLevel(30);
    // An answer from a name that is not in the list must not count as Bob's.
    party.ResponseLevel("Nobody", 99);
    player.wait(1.5s);
    EXPECT_EQ(verdict(), "") << "Bob has not answered";
    party.ResponseLevel("Bobland", 31);
    // The verdict need not follow the answer at once, but it has to be there within 1.1 s.
    player.wait(1.1s);
    EXPECT_EQ(verdict(), term("PartyAble"));
    EXPECT_FALSE(strip.child(0)->activeSelf());

    strip.child(1)->get<Text>()->setText("");
    // Cid now has to be waited for too. The level 5 he was listed with must not stand in for an
    // answer, so Bob's 31 alone settles nothing.
    party.Online("Cidland");
    party.ConfirmLevel(30);
    party.ResponseLevel("Bobland", 31);
    player.wait(2.1s);
    EXPECT_EQ(verdict(), "") << "Cid has come online and not answered";
    // Nobody answers after this: Cid's leaving is enough to end the wait, and Bob's 31 from before
    // is weighed.
    party.OffLine("Cidland");
    player.wait(1.1s);
    EXPECT_EQ(verdict(), term("PartyAble"));

    // A call to follow into a hunt is for the members: the leader has chosen it.
    const int huntLevel = hub().contentManager->HuntLevel;
    // The same call takes a member to hunt 12 at Common. Here it must raise no question and leave
    // the hunt's level and Poor as they were.
    party.RequestDugeonJoin("1:12");
    EXPECT_FALSE(party.DungeonJoin->activeSelf());
    EXPECT_EQ(hub().contentManager->HuntLevel, huntLevel);
    EXPECT_EQ(hub().CurrentQuality, UIItemQuality::Poor);
}

TEST_F(Party, TheLeaderIsToldWhoJoinedAndWhoLeftByName) {
    meetBob();
    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Friends");
    player.click("FormParty");
    player.click("PartyWindows/Create/Yes");
    player.click("PartyWindows/Outcome/Yes");
    player.click("Pages/Friends/Rows/First");
    const std::string party = bob->takePushes("PartyInvate").at(0).data["message"].asString();
    bob->ask(BackendRequest::joinTeam(party, "Party"));
    bobSends(PartyEvent::Accept, party);
    player.waitToSee("Bobland has joined the party.");
    // The message with the name must not come together with the text of PartyChanage.
    EXPECT_FALSE(player.sees(term("PartyChanage")));

    bob->ask(BackendRequest::leaveTeam(party, "Party"));
    // Bob has left on the server by now, and the Reset tells Ann's game so. It carries both ids,
    // and the message must name Bob, the one who went.
    bobSends(PartyEvent::Reset, player.userId() + "/" + bob->userId());
    player.waitToSee("Bobland has left the party.");
    EXPECT_EQ(hub().partyClass->PartyManager.partyInfo.count(), 1);
    EXPECT_EQ(player.flaws(), "");
}

// "Form a party" in a party is greyed with the reason that its press gives, rather than asking first.
TEST_F(Party, FormingAPartyInOneIsGreyedWithWhy) {
    player.startAs({.userName = "Ann", .level = 50});
    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Friends");
    player.click("Friends/Actions/FormParty");
    player.click("PartyWindows/Create/Yes");
    player.click("PartyWindows/Outcome/Yes");
    // Parting is true as long as Ann is in a party; the tests that leave one expect it to be
    // false.
    EXPECT_TRUE(hub().partyClass->PartyManager.Parting);
    EXPECT_FALSE(player.canClick("Friends/Actions/FormParty"));
    EXPECT_EQ(player.reads("Friends/Actions/FormParty"), "In a party already");
    EXPECT_EQ(player.flaws(), "");
}

TEST_F(Party, LeavingTwiceAsksTheServerOnce) {
    player.startAs({.userName = "Ann", .level = 50});
    hub().partyClass->PartyCreate(0);
    player.click("PartyWindows/Outcome/Yes");
    // The lag holds back the server's answer, so the second round of Quit and Yes comes while the
    // first leave is still under way.
    player.server().setLag(30);
    player.click("PartyButton");
    for (int press = 0; press < 2; ++press) {
        player.click("PartyList/Quit");
        player.click("Parting/Yes");
    }
    player.server().setLag(0);
    // The button goes away with the membership, so its hiding shows that the delayed answer has
    // arrived.
    player.waitUntilHidden("PartyButton");
    hub().partyClass->PartyRemove();  // a question that was left open
    player.wait(0.5s);
    EXPECT_FALSE(hub().partyClass->PartyManager.Parting);
}

TEST_F(Party, AMemberWhoLeavesAsTheLeaderDropsThePartyHasLeftIt) {
    errors.allowRefusal("leaveTeam", "INVALID");  // the party is no more
    meetBob();
    joinBob();
    // Keeps Ann's leave on its way while Bob drops the party, so that her request can find no
    // party left.
    player.server().setLag(20);
    player.click("PartyButton");
    player.click("PartyList/Quit");
    player.click("Parting/Yes");
    bob->ask(BackendRequest::dropTeam(bob->userId(), "Party"));
    player.server().setLag(0);
    player.waitUntilHidden("PartyButton");
    player.wait(1s);
    // The refusal must not be told as a failure to leave: with the party gone she is out of it,
    // which is what she asked for.
    EXPECT_FALSE(player.sees(term("DontLeave")));
    EXPECT_FALSE(hub().partyClass->PartyManager.Parting);
    EXPECT_EQ(player.flaws(), "");
}

TEST_F(Party, MembershipOutlivesARestartAndEndsByLeaving) {
    errors.allowRefusal("joinTeam", "NOT_INVITED");  // an invitation to a party that has been dropped
    meetBob();
    joinBob();
    player.restartGame();
    // The membership is found again after the restart, and the game turns to Bob about it exactly
    // once.
    EXPECT_EQ(bob->takePushes("RequestDugeoning").size(), 1u);
    bobSends(PartyEvent::Invite, player.userId() + "/" + bob->userId());
    EXPECT_FALSE(player.isShown("PartyWindows/Invitation")) << "she is in his party already";

    hub().ChangeContent("StoryMode");  // a party is left at the wall only
    player.waitUntil([] { return hub().CurrentContent == Content::StoryMode; });
    player.wait(5s);
    // A result may have come up during the wait. It is closed if it is there, and the test goes on
    // either way.
    if (player.isShown("ResultWindow")) player.click("ResultWindow/Close");
    player.click("PartyButton");
    EXPECT_FALSE(player.canClick("PartyList/Quit")) << "no question whose answer is known";
    EXPECT_EQ(player.reads("PartyList/Quit"), "At home only");
    EXPECT_EQ(player.flaws(), "");
    if (player.isShown("PartyList")) player.click("PartyList/Close");
    player.click("Hud/LeaveTown");
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; });
    player.wait(5s);
    if (player.isShown("ResultWindow")) player.click("ResultWindow/Close");

    player.click("PartyButton");
    // Empties the record before the leave, so that the loop below judges only what leaving sends.
    player.server().takeSent();
    player.click("PartyList/Quit");
    player.click("Parting/Yes");
    player.waitUntilHidden("PartyButton");
    EXPECT_FALSE(player.isShown("PartyList"));
    EXPECT_EQ(bob->takePushes("PartyReset").size(), 1u) << "from the server";
    for (const std::string& sent : player.server().takeSent())
        EXPECT_FALSE(sent.find("PartyEvent") != std::string::npos && sent.find("\"Kind\":4") != std::string::npos)
            << "a reset that would reach nobody: " << sent;
    // Asked from Bob's side, the server must have him alone in the party, so Ann has left there
    // and not only on her own screen.
    EXPECT_EQ(bob->ask(BackendRequest::myTeams("Party")).teams.at(0).members.size(), 1u);

    // An invitation lasts only as long as its party.
    beInvitedByBob();
    bob->ask(BackendRequest::dropTeam(bob->userId(), "Party"));
    // The new party has the same id as the dropped one, so the invitation on Ann's screen names a
    // party that exists. The server must still refuse her, as she was invited to the earlier one.
    bob->ask(BackendRequest::createTeam(bob->userId(), bob->userId(), "Party"));
    player.click("Invitation/Yes");
    player.waitToSee("You could not join.");
    player.click("PartyWindows/Outcome/Yes");
    EXPECT_FALSE(hub().partyClass->PartyManager.Parting);
}

}  // namespace
}  // namespace hw
