// Bosses where they belong: in a hunt with another player, and in the Infinity room.

#include "arena/infinity_room.hpp"
#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/sound/sound_stage.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect.hpp"
#include "raid/boss_spells.hpp"
#include "raid/boss_unit.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/realtime_contorll.hpp"
#include "support/game/hunter.hpp"

namespace hw {
namespace {

/// Ann plays the game; Bob is only a connection, whose packets the test writes and reads.
class CoopHunt : public GameTest {
protected:
    void SetUp() override { player.startAs({.userName = "Ann", .level = 150}); }

    static void standBefore(const DefenceUnit& unit) { hub().PlayerPosMove(unit.position() - kForward * 6.f); }
    static DamageInfo blow(float damage) { return {.Damage = damage, .Who = hub().Player}; }

    /// The next packet of this kind that reaches Bob.
    RelayData heard(int opCode) {
        std::vector<RelayPacket> packets;
        player.waitUntil([&] { return !(packets = bob.takePackets(opCode)).empty(); }, 30s,
                         fmt::format("op {}", opCode));
        return packets.front().data;
    }

    Ref<NetworkBoss> awaitBoss() {
        const Ref<NetworkBoss> boss = huntwave().BOSS[0];
        player.waitUntil([&] { return boss->object().activeSelf(); }, 3s, "the boss");
        return boss;
    }

    /// Whether the minimap marks the boss, and where in the world its mark stands.
    static bool bossMarked() { return hub().fPSDisplay->BossMarker->object().activeSelf(); }
    static Vec2 bossMark() { return hub().fPSDisplay->BossMarker->anchoredPosition() / 1.857f; }
    static bool foeMarkedAt(Vec2 place) {
        return std::ranges::any_of(hub().fPSDisplay->FoeMarkers, [&](const Ref<Rect>& mark) {
            return mark->object().activeSelf() && distance(mark->anchoredPosition() / 1.857f, place) < 0.5f;
        });
    }

    TestClient bob{player.server(), {.userName = "Bob", .job = 2, .level = 40}};
};

TEST_F(CoopHunt, TheHostTellsOfItsMonstersAndOfAllThatItsBossDoes) {
    Hunter(player).enter(0, 0);
    bob.joinMatch(match_code::kHunt, "ROOM0Poor");
    const int ann = hub().realtimeContorll->MyPeer;
    const Ref<DefenceUnit> monster = huntwave().Enemys[0];
    standBefore(*monster);
    EXPECT_EQ(heard(op::kUnitTarget).getInt(2), ann);
    monster->getHeal({.Damage = 7});
    player.wait(0.1s);
    EXPECT_TRUE(std::ranges::any_of(bob.takePackets(op::kUnitHealth), [](const RelayPacket& packet) {
        return packet.data == RelayData{0, -7};
    }));
    EXPECT_TRUE(player.isShown("BossGauge"));

    for (const Ref<DefenceUnit>& each : huntwave().Enemys) each->NormalHit(blow(1e9f), false);
    // Every monster of the map falls in one blow, faster than two players could fell them, and the relay counts
    // the deaths past its first ones at their pace, on its own ticks once no packet comes: on a busy machine the
    // boss comes seconds later.
    player.waitToSee("The boss has appeared", 20s);
    EXPECT_EQ(soundStage().music(), huntwave().BossMusic[0]);
    EXPECT_FALSE(player.isShown("BossGauge"));
    const Ref<NetworkBoss> boss = awaitBoss();
    EXPECT_EQ(hub().AllyCastle.Ca_Bar->color, hub().EnemyCastle.Ca_Bar->color);
    EXPECT_EQ(boss->Level, huntwave().HuntLevel);
    standBefore(*boss);
    EXPECT_EQ(heard(op::kBossTarget), (RelayData{0, ann}));
    heard(op::kBossAttack);
    heard(op::kBossPose);
    const RelayData cast = heard(op::kBossSkill);
    EXPECT_EQ(cast.getInt(2), boss->CurrentSkillNumber);
    player.wait(0.5s);
    player.shot("hunt-boss-cast");

    const int full = boss->xPStat.HP;
    boss->NormalHit(blow(boss->OriHP / 2), false);
    EXPECT_EQ(heard(op::kBossDamage), (RelayData{0, full - boss->xPStat.HP}));
    player.wait(0.1s);
    bob.takePackets(op::kBossFill);
    EXPECT_NEAR(heard(op::kBossFill).getFloat(2).value(), boss->getHP(), 0.001f);
    player.wait(3.1s);
    EXPECT_NEAR(std::ssize(bob.takePackets(op::kBossFill)), 3, 1) << "about once a second";
}

TEST_F(CoopHunt, AFollowersBossFightsOnWhenTheHostQuits) {
    bob.joinMatch(match_code::kHunt, "ROOM0Poor");
    fillBossGauge(bob, 3);
    Hunter(player).enter(0, 0);
    const Ref<NetworkBoss> boss = awaitBoss();
    // Bob sends no poses, so he has been taken for gone. He is host again once Ann's line has held all that it
    // carries for longer than the relay waits for a silent host.
    player.server().setFrozen(true);
    player.wait(3.5s);
    player.server().setFrozen(false);
    bob.sendToRelay(op::kNewHost, {bob.relay.peerId().value()});
    player.waitUntil([] { return !hub().realtimeContorll->Host; }, 1s, "Bob to be host again");

    const Vec3 place = boss->position() + kRight * 4.f;
    bob.sendToPeers(op::kBossFill, {0, 0.25f});
    bob.sendToPeers(op::kBossPose, {0, Vec3(place.x, place.z, 0), 90.f, 0.1f});
    bob.sendToPeers(op::kBossSkill, {0, 0, place});
    player.wait(0.2s);
    EXPECT_NEAR(hub().AllyCastle.Ca_Bar->fill(), 0.25f, 0.001f);
    EXPECT_LT(distance(boss->position(), place), 0.1f);
    EXPECT_TRUE(boss->BossSpells[0]->get<BossSpells>()->Display->activeSelf());

    bob.relay.disconnect();
    player.waitUntil([&] { return !boss->SkillOn; });
    standBefore(*boss);
    player.waitUntil([] { return hub().playerInfo->getHP() < 1; }, 10s, "the boss's attack");
    EXPECT_TRUE(bossMarked());
    EXPECT_LT(distance(bossMark(), Vec2{boss->position().x, boss->position().z}), 0.5f);
    boss->NormalHit(blow(boss->OriHP), false);
    player.waitUntilShown("ResultWindow/Victory");
    player.click("ResultWindow/Continue");
    player.waitUntilHidden("AllyCastleBar", 4s);  // with the body, for a hero who stays on
    EXPECT_FALSE(bossMarked()) << "the map is cleared";
    player.click("Hud/Leave");
    EXPECT_TRUE(player.sees("Return to the wall?"));
    EXPECT_FALSE(player.sees("counts as lost"));
    player.shot("hunt-leave-won");
    player.click("LeaveWindow/Yes");
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; });
    player.wait(1s);
    EXPECT_FALSE(player.isShown("ResultWindow/Defeat"));
}

TEST_F(CoopHunt, APeersBlowsEndTheRaidBoss) {
    Hunter(player).enter(2, 3);
    bob.joinMatch(match_code::kHunt, "ROOM23Poor");
    EXPECT_FALSE(player.isShown("BossGauge"));
    const int number = huntwave().Enemys.count() - 1;
    const Ref<BossUnit> hydra = huntwave().Enemys[number]->get<BossUnit>();
    standBefore(*hydra);
    EXPECT_EQ(heard(op::kBossTarget).getInt(1), number);
    player.wait(1s);
    const Vec2 lair{hydra->position().x, hydra->position().z};
    EXPECT_TRUE(bossMarked());
    EXPECT_LT(distance(bossMark(), lair), 0.5f);
    EXPECT_FALSE(foeMarkedAt(lair)) << "the boss's own mark stands in for a monster's";
    player.shot("hunt-raid-boss");
    bob.sendToPeers(op::kBossDamage, {number, hydra->xPStat.HP});
    player.waitUntilShown("ResultWindow/Victory");
    player.wait(0.1s);
    EXPECT_FALSE(bossMarked());
}

/// While Ann's game hears nothing at all, Bob fights on against his own copy: her blow leaves the raid boss its last
/// point of health, and once the line is back a blow that lands settles it.
TEST_F(CoopHunt, AGameThatHearsNothingFellsNoRaidBossAlone) {
    Hunter(player).enter(2, 3);
    bob.joinMatch(match_code::kHunt, "ROOM23Poor");
    player.waitUntil([] { return !hub().realtimeContorll->OtherUsers.empty(); }, 10s, "Bob's avatar");
    const Ref<BossUnit> hydra = huntwave().Enemys.back()->get<BossUnit>();
    standBefore(*hydra);
    player.server().setFrozen(true);
    player.wait(2s);
    hydra->NormalHit(blow(1e9f), false);
    EXPECT_FALSE(hydra->isDeath);
    EXPECT_EQ(hydra->xPStat.HP, 1);
    player.wait(1s);
    EXPECT_FALSE(player.isShown("ResultWindow/Victory"));
    player.server().setFrozen(false);
    player.wait(1s);
    hydra->NormalHit(blow(1e9f), false);
    player.waitUntilShown("ResultWindow/Victory");
}

class InfinityTornado : public GameTest, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(DyingOrLeaving, InfinityTornado, testing::Bool());

TEST_P(InfinityTornado, GoesWithTheRoom) {
    player.startAs({.userName = "Ann", .level = 150});
    player.click("WaveMenu/Infinity");
    player.waitUntil([] { return hub().infinityRoom && !hub().Enemys.empty(); }, 10s, "the monsters");
    const Ref<Object> group = hub().infinityRoom->TribeBoss.back();
    group->setActive(true);
    const Ref<CastingBoss> boss = group->child(0)->get<CastingBoss>();
    boss->init(1, 0);
    boss->SkillTimes[0] = 1000;
    const Ref<BossSpells> tornado = boss->BossSpells[0]->get<BossSpells>();
    ASSERT_EQ(tornado->Kind, BossSpellKind::Tornado);
    player.waitUntil([&] { return tornado->object().activeSelf(); }, 10s, "the tornado");
    player.wait(1s);
    player.shot("infinity-tornado");

    const Ref<Object> mark = tornado->Display;
    GetParam() ? hub().playerInfo->ResetObject() : hub().ChangeContent("Wave");
    player.waitUntil([&] { return hub().CurrentContent == Content::Wave && !boss && !tornado && !mark; }, 15s);
    player.wait(1s);
    EXPECT_FALSE(player.isShown("EnemyCastleBar"));
}

}  // namespace
}  // namespace hw
