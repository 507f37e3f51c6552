/*
 * Drives one running game against a local server, with scripted TestClients as the other heroes,
 * and checks what the game makes of the town and scramble channels. Most tests enter the town, let
 * clients join the match Kingdom0 and wait until their avatars stand in town().OtherUsers. After
 * that, packets reach the game from a client through the relay, or straight through arena().route,
 * where the test picks the sender itself. The order of joining matters wherever a peer is named by
 * number: the first in a match is peer 1, the next peer 2. Two tests need no game and check the
 * movement bytes and the roster merge alone.
 */
#include <list>

#include "arena/party_class.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/text.hpp"
#include "realtime/arena_enemy.hpp"
#include "realtime/realtime_kingdom.hpp"
#include "realtime/realtime_scrable.hpp"
#include "session_test.hpp"
#include "town/scrable.hpp"

namespace hw {
namespace {

// SetUp starts the game as Ann but does not enter the town, because some tests must place other
// clients in a channel before she arrives. Each test therefore calls enterTown or takePortal
// itself, and town() is of use only from then on.
class TownChannel : public GameTest {
protected:
    void SetUp() override { player.startAs({.userName = "Ann", .level = 20}); }
    RealtimeKingdom& town() { return *arena().Kingdom_controll; }
    // Waits for exactly this count, so an avatar too many keeps it waiting just as one too few
    // does. An avatar can come later than its roster entry, so tests wait here before they index
    // OtherUsers.
    void waitForAvatars(int count) {
        player.waitUntil([&] { return town().OtherUsers.count() == count; });
    }
};

TEST(MovementPacket, HasTheLayoutThatPeersRelyOn) {
    const MovementPacker packer;
    // The codes 0, 1, 16000 (clamped), 8000, 8000 and 8004, then the end marker.
    const auto bytes = packer.getByte({{-400, -399.95f, 999}, 0, 0, 0.2f});
    // A value v becomes the code (v + 400) / 0.05, so -399.95 gives 1, 0 gives 8000 and 0.2 gives
    // 8004. Each code takes 14 bits, lowest bit first: code 1 starts at bit 14, which is bit 6 of
    // the second byte, hence 0x40. Six codes fill bits 0 to 83, and the end marker at bit 84 turns
    // the last byte from 0x07 into 0x17.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0x40, 0, 0, 0xe8, 0x03, 0x7d, 0x40, 0x1f, 0xd1, 0x17}));
    EXPECT_NEAR(packer.unpack(bytes)->lerpTime, 0.2f, 0.001f);
    // Ten bytes are 80 bits, fewer than the 84 that the codes need, so unpack must yield nothing
    // instead of a partly read pose.
    EXPECT_FALSE(packer.unpack(std::span(bytes).first(10)));
    EXPECT_EQ(MovementPacker::getRunFalse(), std::vector<std::uint8_t>{2});
}

TEST(Roster, SkipsWhatIsUnreadableAndAppliesTheRest) {
    ConnectUserManager users;
    users.connectUser.push_back({.Peer = 1, .ID = "a"});
    // Names and IDs pair up by position. "broken" has no peer number, "x" is not a number, "me" is
    // the player's own ID and "extra" has no partner, so only Ann and Eve are taken. Ann's entry
    // exists already and just gains its name.
    EXPECT_TRUE(users.merge("1:Ann/broken/x:Cy/4:Me/5:Eve", "a/b/c/me/e/extra", "me"));
    ASSERT_EQ(users.connectUser.count(), 2);
    EXPECT_EQ(users.withPeer(1)->NickName, "Ann");
    EXPECT_EQ(users.withPeer(5)->ID, "e");
    // The result tells whether somebody was added, not whether anything changed: here the name
    // becomes Anna and merge still returns false.
    EXPECT_FALSE(users.merge("1:Anna", "a", "me"));
    EXPECT_EQ(users.withPeer(1)->NickName, "Anna");
}

TEST_F(TownChannel, AnAvatarWalksTalksCastsAndLeaves) {
    enterTown(player);
    EXPECT_TRUE(arena().Host);
    // The clock's echo measures the round trip, which counts as no longer than 0.1 s.
    for (const auto& [ago, measured] : {std::pair{40, 0.04f}, {250, 0.1f}}) {
        arena().route({.opCode = op::kClock, .data = {Time::nowMilliseconds() - ago}, .sender = 0});
        EXPECT_NEAR(arena().RatencyValue, measured, 0.002f) << ago;
    }
    // Kept in an optional so that reset() can end Bob's connection in the middle of the test,
    // while the avatar's Ref lives on to show that the object is gone.
    std::optional<TestClient> bob;
    bob.emplace(player.server(), AccountSeed{.userName = "Bob", .job = 4, .gender = 2, .level = 60});
    bob->joinMatch(match_code::kTown, "Kingdom0");
    waitForAvatars(1);
    const Ref<ArenaEnemy> avatar = town().OtherUsers[0].transform->get<ArenaEnemy>();
    EXPECT_EQ(avatar->Level, 60);
    EXPECT_TRUE(hub().Ally.contains(town().OtherUsers[0].transform));

    const Vec3 goal = hub().Player->position() + Vec3(5, 0, 2);
    reportPose(*bob, goal, 200);
    bob->sendToPeers(op::kChat, {"Bob", "Good morning!"});
    player.wait(1s);
    EXPECT_LT(distance(avatar->position(), goal), 0.1f);
    EXPECT_TRUE(player.sees("Good morning!"));
    player.shot("town-avatar");

    // The point that a spell is aimed at is no heading.
    bob->sendToPeers(op::kFacing, {0, Vec3(30, 0, 610)});
    player.wait(0.2s);
    EXPECT_FALSE(avatar->AbleTrans);
    EXPECT_EQ(avatar->SpellPos, Vec3(30, 0, 610));
    EXPECT_NEAR(avatar->transform().eulerAngles().y, 200, 0.1f);
    player.wait(3s);
    EXPECT_TRUE(avatar->AbleTrans);

    // He learns where a hero stands who has not moved since he came.
    const auto poses = bob->takePackets(op::kMove);
    ASSERT_FALSE(poses.empty());
    EXPECT_LT(distance(arena().get<MovementPacker>()->unpack(poses.back().bytes)->position, hub().Player->position()),
              0.1f);

    // Counted while Bob's avatar is still among the allies, so that his leaving must lower it by
    // exactly one.
    const int allies = hub().Ally.count();
    bob.reset();
    player.wait(0.2s);
    EXPECT_FALSE(avatar);
    EXPECT_EQ(hub().Ally.count(), allies - 1);
    EXPECT_FALSE(player.sees("Good morning!"));
}

TEST_F(TownChannel, AvatarsOfEveryJobPlayEveryCode) {
    enterTown(player);
    // A list builds each client in place and never relocates it as more are added, as a vector
    // would.
    std::list<TestClient> peers;
    for (int job = 1; job <= 4; ++job) {
        peers.emplace_back(player.server(),
                           AccountSeed{.userName = fmt::format("Peer{}", job), .job = job, .level = 25 * job});
        peers.back().joinMatch(match_code::kTown, "Kingdom0");
    }
    waitForAvatars(4);
    const int health = hub().playerInfo->playerDetail.HPVALUE;
    // Every code is played by all four jobs at once, and the health check at the end shows that
    // none of it hurts the player's hero.
    for (const int code : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 8, 12, 13, 14, 50, 100, -1}) {
        float x = -7.5f;
        for (TestClient& peer : peers) {
            // exchange hands out the old x and then moves on by 5, so the peers stand at -7.5,
            // -2.5, 2.5 and 7.5, in a row centred on the hero.
            reportPose(peer, hub().Player->position() + Vec3(std::exchange(x, x + 5), 0, 4), 180);
            peer.sendToPeers(op::kSpellAnimation, {code});
            if (code >= 4) peer.sendToPeers(op::kFacing, {code, Vec3(0, 180, 0)});
        }
        player.wait(0.5s);
        if (code == 7) player.shot("town-avatars-attack");
        player.wait(0.6s);
    }
    EXPECT_EQ(hub().playerInfo->playerDetail.HPVALUE, health);
}

// The name becomes part of both the test's name and the screenshot's. GoogleTest accepts only
// letters, digits and underscores there, hence "ko_upright" without a hyphen.
struct Display {
    std::string name;
    Language language;
    bool upright;
};

/// The town's notices, in each language and orientation.
class TownNotices : public GameTest, public testing::WithParamInterface<Display> {
protected:
    void SetUp() override {
        player.language = GetParam().language;
        player.startAs({.userName = "Ann", .level = 20});
        if (GetParam().upright) player.turnUpright();
    }
    // Looks the text up by its key, so one call serves both languages. The picture is named after
    // the case: "town-party" in the last display becomes "town-party-ko_upright".
    void look(const std::string& termKey, const std::string& name) {
        player.waitToSee(term(termKey), 1s);
        player.wait(0.5s);  // for the toast to settle
        EXPECT_EQ(player.flaws(), "");
        player.shot(name + "-" + GetParam().name);
    }
};

INSTANTIATE_TEST_SUITE_P(Displays, TownNotices,
                         testing::Values(Display{"en", Language::English, false},
                                         Display{"ko", Language::Korean, false},
                                         Display{"upright", Language::English, true},
                                         Display{"ko_upright", Language::Korean, true}),
                         [](const auto& test) { return test.param.name; });

TEST_P(TownNotices, APartyIsToldThatItWalksTheTownAlone) {
    // The flag must be set before the portal is taken. The party still gets into the town, as
    // StoryMode shows, but RTUntil stays unset.
    hub().partyClass->PartyManager.Parting = true;
    takePortal(player, hub().Portal);
    waitForUncovering(player);
    look("Parting.Town", "town-party");
    EXPECT_EQ(hub().CurrentContent, Content::StoryMode);
    EXPECT_FALSE(arena().RTUntil);
}

TEST_P(TownNotices, APartyIsToldThatItRoamsTheScrambleGroundAlone) {
    hub().partyClass->PartyManager.Parting = true;
    takePortal(player, hub().Portal);
    waitForUncovering(player);
    scenes().findComponent<Scrable>()->MovetoPlayer();
    look("Parting.Scramble", "scramble-party");
    // Only the scramble ground's own notice may show here, not the text under the plain key
    // "Parting".
    EXPECT_FALSE(player.sees(term("Parting")));
    EXPECT_FALSE(arena().RTUntil);
}

TEST_P(TownNotices, TheScrambleGroundSaysThatItShowsNoOtherHeroes) {
    enterTown(player);
    scenes().findComponent<Scrable>()->MovetoPlayer();
    // look() allows the notice just one second, so the time that connecting takes must be over
    // before it starts.
    waitForConnection(player);
    look("Scramble.Alone", "scramble");
}

TEST_F(TownChannel, MalformedAndForgedPacketsChangeNothing) {
    enterTown(player);
    TestClient bob(player.server(), {.userName = "Bob", .level = 30});
    bob.joinMatch(match_code::kTown, "Kingdom0");
    waitForAvatars(1);
    const Vec3 place = town().OtherUsers[0].transform->position();

    routeNonsense(2);
    // Peer 2 is Bob, and a roster that comes from him must not be merged: with Ghost in it,
    // connectUser would hold two entries. The match end below does count, because it comes from
    // kRelayPeer.
    arena().route({.opCode = op::kHello, .data = {"9:Ghost", "ghost"}, .sender = 2});
    player.wait(1s);
    EXPECT_TRUE(arena().Connect);
    EXPECT_EQ(arena().ConnectUserManager.connectUser.size(), 1u);
    EXPECT_EQ(town().OtherUsers[0].transform->position(), place);

    arena().route({.opCode = op::kMatchEnd, .sender = kRelayPeer});
    EXPECT_FALSE(arena().Connect);
}

TEST_F(TownChannel, WhoeverLeavesDuringTheFetchGetsNoAvatar) {
    enterTown(player);
    TestClient bob(player.server(), {.userName = "Bob", .level = 30});
    bob.joinMatch(match_code::kTown, "Kingdom0");
    // The roster names Bob before his avatar exists. Leaving at this very moment, with the
    // kPeerLeft routed by hand, puts his departure between the two.
    player.waitUntil([] { return !arena().ConnectUserManager.connectUser.empty(); });
    bob.relay.disconnect();
    arena().route({.opCode = op::kPeerLeft, .sender = 2});
    TestClient cy(player.server(), {.userName = "Cyrus", .job = 2});
    cy.joinMatch(match_code::kTown, "Kingdom0");
    player.wait(3s);
    // One avatar with job 2 is Cyrus alone. Had Bob's data still been used when it arrived, there
    // would be a second one.
    ASSERT_EQ(town().OtherUsers.count(), 1);
    EXPECT_EQ(town().OtherUsers[0].avatar->Job, 2);
}

TEST_F(TownChannel, TheLowestPeerReplacesASilentHost) {
    TestClient host(player.server(), {.userName = "Host"});
    host.joinMatch(match_code::kTown, "Kingdom0");
    enterTown(player);
    EXPECT_FALSE(arena().Host);
    waitForAvatars(1);
    // The host's last signs of life go out here, so its silence is timed from this point. Ann must
    // not have taken over after 2.8 s, but must have done so within the next 0.5 s.
    reportPose(host, hub().Player->position());
    host.sendToRelay(op::kNewHost, {1});
    player.wait(2.8s);
    EXPECT_FALSE(town().Host);
    player.waitToSee("You are now the host.", 0.5s);
    EXPECT_TRUE(arena().Host);
    // After the relay's word that its own claim stood.
    EXPECT_EQ(host.takePackets(op::kNewHost).back().sender, 2);
}

TEST_F(TownChannel, AFullChannelLeadsToTheNext) {
    errors.allowRefusal("findMatch", "NOT_FOUND");
    std::list<TestClient> crowd;
    for (int i = 0; i < 20; ++i) {
        crowd.emplace_back(player.server(), AccountSeed{.userName = fmt::format("Peer{}", i)});
        crowd.back().joinMatch(match_code::kTown, "Kingdom0");
    }
    // Twenty clients fill Kingdom0, so Ann lands in Kingdom1, and as the first one there she is
    // its host. KingdomValue reads 0 all the same, so the channel's number cannot be taken from
    // it.
    enterTown(player);
    EXPECT_EQ(arena().GroupName, "Kingdom1");
    EXPECT_EQ(arena().KingdomValue, 0);
    EXPECT_TRUE(arena().Host);
}

TEST_F(TownChannel, TheScrambleCollectsHeroesAndLeavingEndsEverything) {
    TestClient rival(player.server(), {.userName = "Rival", .level = 40}), bob(player.server(), {.userName = "Bob"});
    rival.joinMatch(match_code::kScramble, "Scramble0");
    bob.joinMatch(match_code::kTown, "Kingdom0");
    enterTown(player);
    waitForAvatars(1);
    const Ref<Object> avatar = town().OtherUsers[0].transform;

    scenes().findComponent<Scrable>()->MovetoPlayer();
    // Checked without any wait: the town's connection ends within the move itself, before the one
    // to the scramble is made.
    EXPECT_FALSE(town().Connect);
    waitForConnection(player);
    player.waitToSee("Other heroes are not shown on the scramble ground.", 1s);
    EXPECT_EQ(player.flaws(), "");
    player.shot("scramble");
    player.wait(1s);
    // The rival is not shown on the ground but is collected all the same, and at() throws if
    // nobody was.
    EXPECT_EQ(arena().Scrable_controll->getHandInfo().arenaChas.at(0).Name, "Rival");
    routeNonsense(1);

    hub().ChangeContent("Wave");
    player.wait(4s);
    EXPECT_FALSE(avatar);
    EXPECT_FALSE(arena().RTUntil);
    EXPECT_FALSE(player.isShown("Covers/Loading"));
    // The client takes in what has arrived only when polled. Ann joined the scramble after Rival
    // and is peer 2 there, and her leaving must be told exactly once.
    rival.poll();
    EXPECT_EQ(rival.peersLeft, std::vector{2});
}

}  // namespace
}  // namespace hw
