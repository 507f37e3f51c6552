#include "core/spell_table.hpp"
#include "defence/ally_boss.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/arena_enemy.hpp"
#include "realtime/avatar.hpp"
#include "realtime/packet_fields.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_contorll.hpp"
#include "realtime/realtime_pvp.hpp"
#include "session_test.hpp"
#include "spells/magic_spell.hpp"

namespace hw {
namespace {

// A peer sends what the game itself would never send. Each value goes through the relay, as a peer's packet does,
// and the local game must stay as sane as an honest peer could leave it.

constexpr float kHuge = 1e30f;
constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
constexpr int kFire = 1;  // a SpellProperty
using peer_limits::kWholeTurn;

PlayerInfo& hero() {
    return *hub().playerInfo;
}

struct Forgery {
    const char* name;
    int opCode;
    std::function<RelayData()> data;
    std::function<void(const char* name)> whileItHolds;  ///< a moment after it arrives, if given
    TestPlayer::Seconds wait;
    std::function<void(const char* name)> check;
    bool startsWounded = false;  ///< with room to gain, or else at full health
};

/// Ann's game in a duel against Bob, a bare client.
class ForgedBlows : public GameTest {
protected:
    static constexpr int kBob = 1, kAnn = 2;

    void SetUp() override {
        player.startAs({.userName = "Ann", .job = 2, .level = 50});
        bob.ask(BackendRequest::matchmaking(match_code::kDuel, "", 1000));
        queueForDuel(player);
        bob.enterMatch();
        player.waitUntilShown("DuelPrompt/Accept");
        player.click("DuelPrompt/Accept");
        bob.sendToRelay(op::kDuelAccept, {1});
        bob.sendToRelay(op::kDuelReady, {0});
        player.waitUntil([] { return !arena().Pvp_controll->OtherUsers.empty(); });
        player.wait(9s);
        hero().playerDetail.Avoidance = 0;
    }
    /// Time for what the last forgery left to wear off, then full health where the hero first stood.
    void refresh() {
        player.wait(3s);
        hero().playerDetail.HPVALUE = toInt(hero().OriginalHP);
        hero().transform().setPosition(start);
    }
    /// The largest damage that Ann's game has told Bob of.
    float largestReported() {
        bob.poll();
        float largest = 0;
        for (const int opCode : {op::kDamage, op::kCondition}) {
            for (const RelayPacket& packet : bob.takePackets(opCode))
                largest = std::max(largest, packet.data.getFloat(3).value_or(0));
        }
        reported = std::max(reported, largest);
        return reported;
    }

    TestClient bob{player.server(), {.userName = "Bob", .job = 3, .level = 50}};
    Vec3 start{0};
    float speed = 0;
    int wounded = 0;
    float reported = 0;
};

TEST_F(ForgedBlows, NoForgedValueGoesBeyondWhatAnHonestPeerCanDo) {
    const auto hear = [&](int opCode, RelayData data) { bob.sendToPeers(opCode, std::move(data)); };
    const auto condition = [](int kind, float value, float slowTime, Vec3 from = Vec3(0)) {
        return RelayData{kind, value, 0.f, 0.f, 0, from, kAnn, slowTime};
    };
    const auto stunned = [](const char* name) { EXPECT_TRUE(hero().MezzValue[MEZZ::STUN]) << name; };
    const auto slowed = [](const char* name) { EXPECT_TRUE(hero().MezzValue[MEZZ::SLOW]) << name; };
    const auto alive = [](const char* name) {
        EXPECT_FALSE(hero().isDeath) << name << ": a blow takes at most the whole health";
    };
    const auto turnedPast = [](const char* name, int axis) {
        const auto data = [axis] {
            Vec3 angles(0);
            angles[axis] = 500;
            return RelayData{0, angles};
        };
        const auto check = [axis](const char* name) {
            EXPECT_LE(std::abs(arena().Pvp_controll->OtherUsers[0].realRotation[axis]), kWholeTurn) << name;
        };
        return Forgery{name, op::kFacing, data, {}, 0.2s, check};
    };
    const Forgery forgeries[] = {
        {"a stun of hours", op::kCondition, [&] { return condition(2, 1e4f, 0); }, stunned, 2.6s,
         [](const char* name) {
             EXPECT_FALSE(hero().MezzValue[MEZZ::STUN]) << name << ": no stun outlasts the heroes'";
         }},
        {"a push across the world", op::kCondition, [&] { return condition(0, 1e4f, 0, start - Vec3(0, 0, 1)); },
         [&](const char* name) { EXPECT_GT(distance(hero().position(), start), 0.1f) << name; }, 1.5s,
         [&](const char* name) {
             EXPECT_LE(distance(hero().position(), start), peer_limits::crowdControlBounds().strongestPush) << name;
         }},
        {"a slow that speeds up", op::kCondition, [&] { return condition(1, 1e4f, 2); }, slowed, 0.1s,
         [&](const char* name) { EXPECT_LE(hero().agent->speed, speed) << name; }},
        {"a slow of hours", op::kCondition, [&] { return condition(1, 0.5f, 1e4f); }, slowed, 10.1s,
         [](const char* name) {
             EXPECT_FALSE(hero().MezzValue[MEZZ::SLOW]) << name << ": no slow outlasts the allies'";
         }},
        // The allies' frost is the longest slow of all, though no hero's spell slows as long.
        {"a slow as long as the frost", op::kCondition, [&] { return condition(1, 0.5f, AllyBoss::kFrostSeconds); },
         slowed, TestPlayer::Seconds(AllyBoss::kFrostSeconds - 0.5), slowed},
        {"a blow of no element",
         op::kDamage,
         [] { return RelayData{0, 0, 100.f, -1, 0.f, kAnn}; },
         {},
         0.2s,
         [&](const char* name) { EXPECT_EQ(hero().playerDetail.HPVALUE, wounded) << name << ": it is dropped"; }},
        {"a blow of an element past the last",
         op::kDamage,
         [] { return RelayData{0, 0, 100.f, toInt(SpellProperty::ELE) + 1, 0.f, kAnn}; },
         {},
         0.2s,
         [&](const char* name) { EXPECT_EQ(hero().playerDetail.HPVALUE, wounded) << name << ": it is dropped"; }},
        {"a blow that heals",
         op::kDamage,
         [] { return RelayData{0, 0, -kHuge, 0, -kHuge, kAnn}; },
         {},
         0.2s,
         [&](const char* name) { EXPECT_LE(hero().playerDetail.HPVALUE, wounded) << name; },
         true},
        {"a result greater than any hit that was reported",
         op::kHitResult,
         [] {
             return RelayData{kHuge, 1, kAnn};
         },
         {},
         0.2s,
         [&](const char* name) {
             EXPECT_LE(hero().playerDetail.HPVALUE - wounded, toInt(largestReported()) + 1)
                 << name << ": life is stolen only from what a hit did";
         },
         true},
        {"more than a full bar",
         op::kHealth,
         [] { return RelayData{kHuge}; },
         {},
         0.2s,
         [](const char* name) {
             EXPECT_LE(arena().Pvp_controll->OtherUsers[0].transform->get<PVPEnemy>()->getHP(), 1) << name;
         }},
        turnedPast("a pitch of more than a turn", 0),
        turnedPast("a turn of more than a turn", 1),
        turnedPast("a roll of more than a turn", 2),
        // Last, since a fall decides the duel.
        {"an elemental share greater than the blow",
         op::kDamage,
         [] { return RelayData{0, 0, 100.f, kFire, kHuge, kAnn}; },
         {},
         0.2s,
         alive},
        // Last, as it ends the duel: it fells the hero as an honest blow that takes all of its health would.
        {"a blow greater than any",
         op::kDamage,
         [] { return RelayData{0, 0, kHuge, 0, 0.f, kAnn}; },
         {},
         0.2s,
         [](const char* name) {
             EXPECT_TRUE(hero().isDeath) << name << ": a blow that takes the whole health fells the hero";
         }},
    };
    start = hero().position();
    for (const Forgery& forgery : forgeries) {
        refresh();
        largestReported();
        speed = hero().agent->speed;
        // A hero who steals as much life as its hits do, and regains none by itself, so that a second's
        // regeneration falling in a short wait is not taken for a forged heal.
        hero().playerDetail.Vampire = 5;
        hero().SecondHealth = 0;
        wounded = hero().playerDetail.HPVALUE = toInt(hero().OriginalHP) / (forgery.startsWounded ? 2 : 1);
        ASSERT_FALSE(hero().isDeath) << forgery.name;
        hear(forgery.opCode, forgery.data());
        if (forgery.whileItHolds) {
            player.wait(0.1s);
            forgery.whileItHolds(forgery.name);
        }
        player.wait(forgery.wait);
        forgery.check(forgery.name);
    }
}

/// The bounds follow the spells that the data holds: a shadow burst made stronger there pushes as hard as it should.
TEST_F(ForgedBlows, APushOfTheStrongestSpellInTheDataIsNotCut) {
    const float strongest = peer_limits::crowdControlBounds().strongestPush;
    const PlayerSpellInfo& burst = *loadAsset<PlayerSpellDatabase>("tables/spells:wizard")->Get("Shadow Burst");
    const Ref<MagicSpell> best = burst.skillObject.back()->get<MagicSpell>();
    const int quality = best->QualityValue;
    best->QualityValue *= 2;
    const float stronger = peer_limits::crowdControlBounds().strongestPush;
    ASSERT_GT(stronger, strongest);

    start = hero().position();
    bob.sendToPeers(op::kCondition, {0, stronger, 0.f, 0.f, 0, start - Vec3(0, 0, 1), kAnn, 0.f});
    player.wait(1.5s);
    EXPECT_GT(distance(hero().position(), start), strongest);
    EXPECT_LE(distance(hero().position(), start), stronger);
    best->QualityValue = quality;
}

/// Ann hosts a hunt that Bob has joined, and then hands the hosting over to him.
class ForgedHunt : public GameTest {
protected:
    void SetUp() override {
        player.startAs({.userName = "Ann", .level = 40});
        enterHunt(player);
        bob.joinMatch(match_code::kHunt, arena().GroupName);
        player.waitUntilShown("Party/Member0");
        fellUntilTheBossComes(player, bob);
        player.waitUntil([&] { return boss()->object().activeSelf(); }, 10s, "the boss");
        player.wait(3s);
    }
    static NetworkHuntwave& map() { return *arena().controll->networkHuntwave; }
    static Ref<NetworkBoss> boss() { return map().BOSS[0]; }
    /// Bob reports as the host does, so that Ann does not take over again.
    void keepBobHosting(TestPlayer::Seconds time) {
        const OhterUser& avatar = arena().controll->OtherUsers.at(0);
        for (TestPlayer::Seconds waited{0}; waited < time; waited += TestPlayer::Seconds(0.2)) {
            reportPose(bob, avatar.realPosition);
            player.wait(0.2s);
        }
    }

    TestClient bob{player.server(), {.userName = "Bob", .job = 2, .level = 40}};
};

TEST_F(ForgedHunt, NoForgedValueGoesBeyondWhatAnHonestPeerCanDo) {
    // While Ann hosts: what may reach the boss and the monsters.
    const int monster = 5;
    bob.sendToPeers(op::kUnitHealth, {monster, kLeast});
    bob.sendToPeers(op::kBossHeal, {0, kMost});
    player.wait(0.2s);
    EXPECT_LE(map().Enemys[monster]->getHP(), 1) << "a heal fills at most the bar";
    EXPECT_LE(boss()->getHP(), 1);

    // Bob hosts: what may move the boss and his hero.
    const int bobPeer = arena().controll->OtherUsers.at(0).Peer;
    keepBobHosting(0.2s);
    // Once Ann's line has held all that it carries for longer than the relay waits for a silent host.
    player.server().setFrozen(true);
    player.wait(3.5s);
    player.server().setFrozen(false);
    bob.sendToRelay(op::kNewHost, {bobPeer});
    player.waitUntil([&] { return reportPose(bob, arena().controll->OtherUsers.at(0).realPosition), !arena().Host; },
                     10s, "Bob to host");
    const float mapEdge = arena().get<MovementPacker>()->maximum;
    const auto onTheMap = [&](Vec3 place) { return std::abs(place.x) <= mapEdge && std::abs(place.z) <= mapEdge; };

    const Vec3 bossPlace = boss()->position();
    bob.sendToPeers(op::kBossPose, {0, Vec3(1e4f, 1e4f, 0), 0.f, 0.5f});
    keepBobHosting(1s);
    EXPECT_TRUE(onTheMap(boss()->position())) << "a pose far off the map";
    const Vec3 elsewhere = bossPlace + Vec3(-2, 0, -2);
    for (const float yaw : {-1e4f, 1e4f}) {
        bob.sendToPeers(op::kBossPose, {0, Vec3(elsewhere.x, elsewhere.z, 0), yaw, 0.5f});
        keepBobHosting(1s);
        EXPECT_GT(distance(boss()->position(), elsewhere), 1) << "a pose turned by " << yaw;
    }

    const Vec3 nearby = bossPlace + Vec3(2, 0, 2);
    bob.sendToPeers(op::kBossPose, {0, Vec3(nearby.x, nearby.z, 0), 0.f, 1e4f});
    keepBobHosting(1.2s);
    EXPECT_LT(distance(boss()->position(), nearby), 0.1f) << "a glide of hours";

    const OhterUser& avatar = arena().controll->OtherUsers.at(0);
    const Vec3 goal = hub().Player->position() + Vec3(3, 0, 0);
    bob.relay.send({.opCode = op::kMove, .bytes = arena().get<MovementPacker>()->getByte({goal, 0, 0, 700})});
    player.wait(1.2s);
    EXPECT_LT(distance(avatar.transform->position(), goal), 0.2f) << "a walk of minutes";

    // The vector is the avatar's angles for a step of its attack, and the place of a spell for a spell's slot.
    const Vec3 turned = avatar.transform->eulerAngles();
    bob.sendToPeers(op::kFacing, {HeroCue::kComboSkill + 1, Vec3(0, 500, 0)});
    player.wait(0.2s);
    EXPECT_EQ(avatar.transform->eulerAngles(), turned) << "a turn of more than a turn";
    EXPECT_LE(std::abs(avatar.realRotation.y), kWholeTurn);
    bob.sendToPeers(op::kFacing, {0, Vec3(1e4f, 0, 0)});
    player.wait(0.2s);
    EXPECT_LT(std::abs(avatar.transform->get<ArenaEnemy>()->SpellPos.x), mapEdge) << "a spell far off the map";
}

}  // namespace
}  // namespace hw
