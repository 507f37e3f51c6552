#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/player_ui_info.hpp"
#include "realtime/realtime_contorll.hpp"
#include "session_test.hpp"
#include "town/demo_add_chat_message.hpp"
#include "town/demo_chat.hpp"

namespace hw {
namespace {

class HuntSession : public GameTest {
protected:
    void SetUp() override { player.startAs({.userName = "Ann", .level = 40}); }
    static NetworkHuntwave& map() { return *arena().controll->networkHuntwave; }
    static bool lives(int monster) {
        return map().Enemys[monster]->object().activeSelf() && !map().Enemys[monster]->isDeath;
    }

    TestClient bob{player.server(), {.userName = "Bob", .job = 2, .level = 40}};
};

TEST_F(HuntSession, ALateJoinerFindsTheDeadDeadAndReplacesASilentHost) {
    bob.joinMatch(match_code::kHunt, "ROOM0Poor");
    bob.sendToRelay(op::kBossGauge, {kMostKillPoints, 3});
    bob.sendToRelay(op::kBossGauge, {kMostKillPoints, 4000});
    bob.sendToRelay(op::kBossGauge, {kFewestKillPoints, 0});
    enterHunt(player);
    EXPECT_EQ(arena().BossGage->fill(), (kMostKillPoints + kFewestKillPoints) / float(kFullBossGauge));
    EXPECT_TRUE(lives(2));
    EXPECT_FALSE(lives(0));
    EXPECT_FALSE(lives(3));
    player.waitUntil([] { return arena().Host; }, 4s);
    EXPECT_EQ(bob.takePackets(op::kNewHost).size(), 1u);
}

/// Bob was first and hosts; Ann, second, takes his place only when no lower peer who still reports is left.
TEST_F(HuntSession, TheLowestPeerThatStillReportsTakesOverAndALeaverMakesNoOtherHost) {
    bob.joinMatch(match_code::kHunt, "ROOM0Poor");
    bob.sendToRelay(op::kBossGauge, {kMostKillPoints, 3});
    enterHunt(player);
    std::optional<TestClient> cyrus(std::in_place, player.server(), AccountSeed{.userName = "Cyrus"});
    cyrus->joinMatch(match_code::kHunt, arena().GroupName);
    const auto report = [](TestClient& peer) { reportPose(peer, hub().Player->position()); };
    const auto avatars = [] { return std::ssize(arena().controll->OtherUsers); };
    player.waitUntil([&] { return report(bob), report(*cyrus), avatars() == 2; }, 10s, "two avatars");

    // Bob, who is lower, is still there when Cyrus goes.
    cyrus.reset();
    player.waitUntil([&] { return report(bob), avatars() == 1; }, 5s, "Cyrus to go");
    EXPECT_FALSE(arena().Host);

    TestClient dan(player.server(), {.userName = "Dan"});
    dan.joinMatch(match_code::kHunt, arena().GroupName);
    player.waitUntil([&] { return report(bob), report(dan), avatars() == 2; }, 10s, "Dan's avatar");
    EXPECT_FALSE(arena().Host);
    // Bob falls silent; Dan goes on reporting, but Ann is lower.
    player.waitUntil([&] { return report(dan), arena().Host; }, 5s, "Ann to take over");
    EXPECT_EQ(arena().controll->HostPeer, arena().controll->MyPeer);
    dan.poll();
    EXPECT_EQ(dan.takePackets(op::kNewHost).size(), 1u);
}

/// Bob hosts and stands still, but goes on reporting his health: the relay still hears him, so it turns down Ann's
/// claim to his place, and her player is told of no host, neither herself nor him.
TEST_F(HuntSession, AClaimThatTheRelayTurnsDownIsNoNews) {
    bob.joinMatch(match_code::kHunt, "ROOM0Poor");
    enterHunt(player);
    RealtimeContorll& hunt = *arena().controll;
    player.waitUntil([&] { return reportPose(bob, hub().Player->position()), !hunt.OtherUsers.empty(); }, 10s,
                     "Bob's avatar");
    const std::string tookOver = term("호스트가 되었습니다.");
    const std::string named = fmt::format(fmt::runtime(term("Hunt.NewHost")),
                                          arena().ConnectUserManager.withPeer(hunt.OtherUsers[0].Peer)->NickName);
    bool told = false;
    const double end = Time::unscaledTime() + 6;
    player.waitUntil(
        [&] {
            bob.sendToPeers(op::kHealth, {1.f});
            told = told || player.sees(tookOver) || player.sees(named);
            return Time::unscaledTime() >= end;
        },
        8s, "six seconds");
    EXPECT_FALSE(told);
    EXPECT_FALSE(arena().Host);
    EXPECT_EQ(hunt.HostPeer, hunt.OtherUsers[0].Peer);
}

/// Bob was first, but Cyrus, who came after Ann, has taken over while their lines stalled; when Bob, a bystander now,
/// falls silent, Ann goes on as a guest of Cyrus's hunt, though no peer lower than hers still reports.
TEST_F(HuntSession, ABystandersSilenceMakesNoNewHost) {
    bob.joinMatch(match_code::kHunt, "ROOM0Poor");
    bob.sendToRelay(op::kBossGauge, {kMostKillPoints, 3});
    enterHunt(player);
    TestClient cyrus(player.server(), {.userName = "Cyrus"});
    cyrus.joinMatch(match_code::kHunt, arena().GroupName);
    RealtimeContorll& hunt = *arena().controll;
    const auto report = [](TestClient& peer) { reportPose(peer, hub().Player->position()); };
    player.waitUntil([&] { return report(bob), report(cyrus), hunt.OtherUsers.size() == 2; }, 10s, "two avatars");
    const auto highest = std::ranges::max(hunt.OtherUsers, {}, &OhterUser::Peer);
    ASSERT_GT(highest.Peer, hunt.MyPeer);
    // As the relay tells it.
    arena().route({.opCode = op::kNewHost, .data = {highest.Peer}, .sender = highest.Peer});
    ASSERT_EQ(hunt.HostPeer, highest.Peer);

    const auto bobs = [&] { return std::ranges::min(hunt.OtherUsers, {}, &OhterUser::Peer); };
    player.waitUntil([&] { return report(cyrus), bobs().Silent; }, 10s, "Bob's silence");
    const double end = Time::unscaledTime() + 1;
    player.waitUntil([&] { return report(cyrus), arena().Host || Time::unscaledTime() >= end; }, 2s, "a second");
    EXPECT_FALSE(arena().Host);
    EXPECT_EQ(hunt.HostPeer, highest.Peer);
    const auto anns = [&](const RelayPacket& packet) { return packet.sender == hunt.MyPeer; };
    EXPECT_TRUE(std::ranges::none_of(cyrus.takePackets(op::kNewHost), anns)) << "Ann told that she hosts";
}

/// While Cyrus reports, the line carries, so Bob's silence is Bob's: his bar says so and the game tells it by name.
/// Whatever word of his comes next, a pose or a halt, tells his return and shows his health again.
TEST_F(HuntSession, ASilentMembersReturnIsToldAndShowsTheirHealthAgain) {
    bob.joinMatch(match_code::kHunt, "ROOM0Poor");
    enterHunt(player);
    TestClient cyrus(player.server(), {.userName = "Cyrus"});
    cyrus.joinMatch(match_code::kHunt, arena().GroupName);
    RealtimeContorll& hunt = *arena().controll;
    const auto report = [](TestClient& peer) { reportPose(peer, hub().Player->position()); };
    player.waitUntil([&] { return report(bob), report(cyrus), hunt.OtherUsers.size() == 2; }, 10s, "two avatars");
    const int bobsPeer = std::ranges::min(hunt.OtherUsers, {}, &OhterUser::Peer).Peer;
    const Ref<PlayerUIInfo> bar = arena().slotOf(bobsPeer);
    const std::string bobsName = arena().ConnectUserManager.withPeer(bobsPeer)->NickName;
    const auto told = [&](const char* news) { return fmt::format(fmt::runtime(term(news)), bobsName); };
    bob.sendToPeers(op::kHealth, {0.456f});

    const std::function<void()> byWord[] = {[&] { report(bob); }, [&] { bob.sendToPeers(op::kStop, {}); }};
    for (const auto& speak : byWord) {
        player.waitUntil([&] { return report(cyrus), bar->Level->text() == term("Party.NoWord"); }, 10s, "silence");
        player.waitUntil([&] { return report(cyrus), player.sees(told("Hunt.PeerSilent")); }, 2s, "the news");
        speak();
        player.waitUntil([&] { return report(cyrus), player.sees(told("Hunt.PeerBack")); }, 2s, "his return");
        EXPECT_EQ(bar->Level->text(), "46%");
        EXPECT_FALSE(std::ranges::min(hunt.OtherUsers, {}, &OhterUser::Peer).Silent);
    }
}

TEST_F(HuntSession, AfterALostConnectionTheRoomListLeadsBack) {
    bob.joinMatch(match_code::kHunt, "ROOM0Poor");
    enterHunt(player);
    player.waitUntilShown("Party/Member0");
    player.server().setReachable(false);
    player.waitToSee(term("Hunt.Alone"));
    player.server().setReachable(true);
    EXPECT_FALSE(player.isShown("Party/Member0"));
    EXPECT_TRUE(arena().Host);
    player.wait(2s);

    // Bob has gone too, so Cyrus hosts the room that he comes to, and his word fills its gauge.
    bob.relay.disconnect();
    TestClient cyrus(player.server(), {.userName = "Cyrus"});
    cyrus.joinMatch(match_code::kHunt, "ROOM0Poor");
    cyrus.sendToRelay(op::kBossGauge, {kMostKillPoints, 3});
    player.click("Hud/Rooms");
    player.click("RoomsWindow/Refresh");
    player.click("Rows/Room0");
    player.waitToSee("Cyrus");
    EXPECT_EQ(arena().BossSommon, kMostKillPoints);
    EXPECT_FALSE(lives(3));

    // Back among others, the game is told again when it comes to host them.
    EXPECT_FALSE(arena().Host);
    cyrus.relay.disconnect();
    player.waitToSee(term("호스트가 되었습니다."));
}

/// A room is listed by the name of the player who opened it, and never by an account's id.
TEST_F(HuntSession, TheRoomsListNamesARoomByThePlayerWhoOpenedIt) {
    enterHunt(player);
    TestClient cyrus(player.server(), {.userName = "Cyrus"});
    cyrus.joinMatch(match_code::kHunt, arena().GroupName);
    player.click("Hud/Rooms");
    player.click("RoomsWindow/Refresh");
    player.waitToSee(fmt::format(fmt::runtime(term("Rooms.Of")), gateway().MyID));
    EXPECT_EQ(gateway().MyID, "Annland");
    EXPECT_FALSE(player.sees(player.userId()));
    player.shot("rooms-named");
}

/// A monster has no host: whoever heals it tells the others the change negated, and each copy takes it as a heal,
/// up to full health and never on a fallen one.
TEST_F(HuntSession, AHealOfAMonsterReachesEveryCopyNegatedAndRaisesNoFallenOne) {
    enterHunt(player);
    bob.joinMatch(match_code::kHunt, arena().GroupName);
    player.waitUntilShown("Party/Member0");
    DefenceUnit& monster = *map().Enemys[5];
    const int full = monster.xPStat.HP;
    const auto heard = [&](int change) {
        bob.sendToPeers(op::kUnitHealth, {5, change});
        player.wait(0.1s);
        return monster.xPStat.HP;
    };
    EXPECT_EQ(heard(500), full - 500);
    EXPECT_EQ(heard(-300), full - 200);
    EXPECT_EQ(heard(-full), full);

    bob.takePackets(op::kUnitHealth);
    monster.getHeal({.Damage = 40.7f});
    EXPECT_EQ(bob.takePackets(op::kUnitHealth).at(0).data, (RelayData{5, -40}));

    heard(full + 1);
    ASSERT_TRUE(monster.isDeath);
    const int fallen = monster.xPStat.HP;
    EXPECT_EQ(heard(-300), fallen);
    monster.getHeal({.Damage = 40});
    EXPECT_EQ(monster.xPStat.HP, fallen);
    EXPECT_TRUE(bob.takePackets(op::kUnitHealth).empty()) << "nothing to tell of a fallen one";
}

/// Under the boss's bar its health reads in full, with its thousands separated: after every hit, after the host's
/// fill, which is never more than full, and at its fall.
TEST_F(HuntSession, TheBossesHealthReadsUnderItsBarAfterEachChange) {
    enterHunt(player);
    bob.joinMatch(match_code::kHunt, arena().GroupName);
    player.waitUntilShown("Party/Member0");
    fellUntilTheBossComes(player, bob);
    const Ref<NetworkBoss> boss = map().BOSS[0];
    player.waitUntil([&] { return boss->object().activeSelf(); });
    const int whole = toInt(boss->OriHP);
    ASSERT_GE(whole, 1000);
    const auto after = [&](int opCode, RelayData data) {
        bob.sendToPeers(opCode, std::move(data));
        player.wait(0.1s);
        return player.reads("AllyCastleBar/Label");
    };
    const auto health = [&](int left) { return fmt::format("{}/{}", formatThousands(left), formatThousands(whole)); };
    EXPECT_EQ(after(op::kBossDamage, {0, 1234}), health(whole - 1234));
    EXPECT_EQ(after(op::kBossFill, {0, 5.f}), health(whole));
    EXPECT_EQ(after(op::kBossFill, {0, 0.5f}), health(toInt(static_cast<float>(whole) * 0.5f)));
    EXPECT_EQ(after(op::kBossDamage, {0, whole}), health(0));
}

/// A room whose first player published no name is numbered by its row, from one.
TEST_F(HuntSession, TheRoomsListNumbersARoomOfNoNameFromOne) {
    bob.joinMatch(match_code::kHunt, "ROOM0Poor");
    enterHunt(player);
    player.click("Hud/Rooms");
    player.click("RoomsWindow/Refresh");
    player.waitToSee(fmt::format(fmt::runtime(term("Rooms.Numbered")), 1));
    EXPECT_FALSE(player.sees(fmt::format(fmt::runtime(term("Rooms.Numbered")), 0)));
    EXPECT_FALSE(player.sees(fmt::format(fmt::runtime(term("Rooms.Of")), "")));
}

TEST_F(HuntSession, APeersHitsCountButNotItsForgeries) {
    enterHunt(player);
    bob.joinMatch(match_code::kHunt, arena().GroupName);
    player.waitUntilShown("Party/Member0");
    bob.sendToPeers(op::kHealth, {0.456f});
    player.wait(0.1s);
    EXPECT_EQ(player.reads("Member0/Health/Label"), "46%");

    routeNonsense(2);
    arena().route({.opCode = op::kBossGauge, .data = {kFullBossGauge}, .sender = 2});
    EXPECT_FALSE(arena().BossSommone);

    bob.sendToPeers(op::kUnitHealth, {5, 1'000'000});
    player.wait(3s);
    EXPECT_FALSE(lives(5));
    EXPECT_GT(arena().BossSommon, 0);

    // The room that the player is in is greyed in the list, and says so where its count would stand.
    player.click("Hud/Rooms");
    player.waitToSee(term("Rooms.AlreadyHere"));
    player.wait(0.5s);
    EXPECT_FALSE(player.canClick("Rows/Room0"));
    EXPECT_EQ(player.flaws(), "");
    player.shot("hunt-rooms");
    arena().JointServer(1);
    arena().JointServer(0);
    EXPECT_TRUE(arena().Connect);
    player.press("Escape");

    fellUntilTheBossComes(player, bob);
    player.wait(1s);
    const Ref<NetworkBoss> boss = map().BOSS[0];
    player.waitUntil([&] { return boss->object().activeSelf(); });
    routeNonsense(2);
    EXPECT_EQ(boss->getHP(), 1);
    bob.sendToPeers(op::kBossDamage, {0, 100});
    bob.relay.disconnect();
    player.waitUntilHidden("Party/Member0");
    EXPECT_LT(boss->getHP(), 1);

    // The boss would come along into another room.
    player.click("Hud/Rooms");
    player.waitToSee(term("Rooms.AlreadyHere"));
    arena().Match_Room = {{"Elsewhere", 1}};
    player.waitToSee(term("Rooms.TooLate"));
    EXPECT_FALSE(player.canClick("Rows/Room0"));
    EXPECT_EQ(player.flaws(), "");
    arena().JointServer(0);
    EXPECT_TRUE(arena().Connect);
}

TEST_F(HuntSession, OnlyAStrangersLineIsCopiedToThePartyTab) {
    enterHunt(player);
    bob.joinMatch(match_code::kHunt, arena().GroupName);
    player.waitUntilShown("Party/Member0");
    const auto linesAfterBobSpeaksAs = [&](const std::string& name) {
        bob.sendToPeers(op::kChat, {name, "onward"});
        player.wait(0.1s);
        return std::ranges::count_if(gateway().Chatmessage->m_Chat->PartyChat.Message,
                                     [](const Ref<Text>& line) { return line->object().activeSelf(); });
    };
    EXPECT_EQ(linesAfterBobSpeaksAs("Bobland"), 1);
    hub().partyClass->PartyManager.partyInfo = {{.Display = "Bobland", .Id = bob.userId()}};
    EXPECT_EQ(linesAfterBobSpeaksAs("Bobland"), 1);
    EXPECT_EQ(linesAfterBobSpeaksAs("Bob"), 1);
}

/// Whatever name a packet carries, the line is shown under the name of the seat that sent it.
TEST_F(HuntSession, ALineIsShownUnderItsSeatsName) {
    enterHunt(player);
    bob.joinMatch(match_code::kHunt, arena().GroupName);
    player.waitUntilShown("Party/Member0");
    arena().route({.opCode = op::kChat, .data = {"Cyland", "follow me"}, .sender = *bob.relay.peerId()});
    std::vector<std::string> lines;
    for (const Ref<Text>& line : gateway().Chatmessage->m_Chat->PartyChat.Message) {
        if (line->object().activeSelf() && containsText(line->text(), "follow me")) lines.push_back(line->text());
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(containsText(lines[0], "Bobland")) << lines[0];
    EXPECT_FALSE(containsText(lines[0], "Cyland")) << lines[0];
}

}  // namespace
}  // namespace hw
