#include "arena/infinity_room.hpp"

#include "core/gamemanger.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "platform/services/advertisements.hpp"
#include "support/game/game_test.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

Ref<Object> nearestMonster() {
    return nearestEnemy({hub().Player->position()});
}

class Infinity : public GameTest {
protected:
    void enter(int stage, int level, int job = 2) {
        player.startAs({.userName = "Ann", .job = job, .level = level, .stage = stage});
        player.click("WaveMenu/Infinity");
        waitForMonsters();
    }

    void waitForMonsters() {
        player.waitUntil([] { return bool(nearestMonster()); }, 10s, "the monsters");
    }

    /// Walks up to the nearest monster with the attack held, until the result shows.
    void fight(const std::string& shot = {}) {
        player.holdKey("attack");
        for (int turn = 0; !player.isShown("ResultWindow"); ++turn) {
            ASSERT_LT(turn, 800);
            const Ref<Object> monster = nearestMonster();
            const Vec3 way = monster ? monster->position() - hub().Player->position() : Vec3(0);
            const std::string key =
                std::abs(way.x) > std::abs(way.z) ? (way.x > 0 ? "right" : "left") : (way.z > 0 ? "up" : "down");
            if (length(way) > 9) player.holdKey(key);
            player.wait(0.3s);
            player.releaseKey(key);
            if (turn == 10 && !shot.empty()) player.shot(shot);
        }
        player.releaseKey("attack");
    }

    bool won() const { return player.isShown("ResultWindow/Outcome/Victory"); }
};

TEST_F(Infinity, ClimbedLevelsAreKeptThroughAnAdvertisementADeathAndARestart) {
    enter(1, 30);
    for (int level = 1; level <= 3; ++level) {
        fight(fmt::format("infinity{}", level));
        player.wait(0.5s);
        ASSERT_TRUE(won()) << level;
        player.click("ResultWindow/Continue");
        if (level == 3) {
            player.waitUntil([] { return advertisements().isShowing(); }, 2s, "the advertisement");
            player.waitUntil([] { return !advertisements().isShowing(); }, 40s, "its end");
        }
        waitForMonsters();
    }
    EXPECT_EQ(player.flaws(), "");
    hub().playerInfo->ResetObject();
    player.waitUntilShown("ResultWindow/Outcome/Defeat");
    EXPECT_EQ(hub().CurrentContent, Content::Wave);
    player.wait(3s);
    player.restartGame();
    EXPECT_EQ(hub().enemyManager->CurrentStage, 4);
}

TEST_F(Infinity, MonstersAttackTheKeepAndItsFallLoses) {
    enter(9, 150);
    const Ref<CastleUnit> keep = hub().infinityRoom->castleUnit;
    player.waitUntil([&] { return !keep->aggro.empty(); }, 30s, "a blow at the keep");
    player.shot("infinity-keep");
    keep->NormalHit({.Damage = 1e9f}, false);
    player.waitToSee("The keep has fallen.", 14s);
    player.waitUntilShown("ResultWindow/Outcome/Defeat");
    EXPECT_EQ(hub().enemyManager->CurrentStage, 9);
}

class SpecialLevel : public Infinity, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(KeepElitesAndBoss, SpecialLevel, testing::Values(9, 19, 37));

TEST_P(SpecialLevel, IsWonByAStrongHero) {
    enter(GetParam(), 60 + GetParam() * 4);
    fight(fmt::format("infinity{}", GetParam()));
    player.wait(0.5s);
    EXPECT_TRUE(won());
    EXPECT_EQ(hub().enemyManager->CurrentStage, GetParam() + 1);
    EXPECT_FALSE(player.isShown("AllyCastleBar"));
}

}  // namespace
}  // namespace hw
