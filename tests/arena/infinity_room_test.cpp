/*
 * Plays the Infinity mode in the whole game, from the wave menu to the result window. The
 * fixture's enter sets up the hero and waits for monsters, fight holds the keys until a result
 * shows, and won then reads the outcome. After a Continue the monsters have to be waited for again
 * before the next fight. The tests look at the stage that is kept, the sums, the buttons' places
 * and what the room must leave alone.
 */
#include "arena/infinity_room.hpp"
#include "arena/infinity_plan.hpp"

#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "fighting.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/advertisements.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/screen_fader.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

class Infinity : public GameTest {
protected:
    void enter(int stage, int level, int job = 2) {
        player.startAs({.userName = "Ann", .job = job, .level = level, .stage = stage});
        hub().playerInfo->ContentTime = 600;  // as after a long stay at the wall
        player.click("WaveMenu/Infinity");
        waitForMonsters();
    }

    // fightForAMoment walks towards the nearest foe and without one only attacks on the spot, so a
    // fight begins after this.
    void waitForMonsters() {
        player.waitUntil([] { return bool(nearestFoe()); }, 10s, "the monsters");
    }

    // A turn waits 0.3 s, so 800 turns end a fight after about 240 s. Running out of turns fails
    // nothing here: the caller has to ask won(). The picture is taken after the eleventh turn, and
    // a fight that is over sooner leaves none.
    void fight(const std::string& shot) {
        for (int turn = 0; turn < 800 && !player.isShown("ResultWindow"); ++turn) {
            fightForAMoment(player, 9);
            if (turn == 10) player.shot(shot);
        }
    }

    // False after a defeat and also while no result is shown, so it is asked only after fight.
    bool won() const { return player.isShown("ResultWindow/Outcome/Victory"); }
};

TEST_F(Infinity, ClimbedLevelsAreKeptThroughAnAdvertisementADeathAndARestart) {
    enter(1, 30);
    for (int level = 1; level <= 3; ++level) {
        fight(fmt::format("infinity{}", level));
        player.wait(0.5s);
        ASSERT_TRUE(won()) << level;
        // The figure is the last line of the box. Text that does not parse becomes 0 and fails the
        // lower bound.
        const float seconds = parseFloat(split(player.reads("ResultWindow/Sums/Time/Text"), '\n').back()).value_or(0);
        EXPECT_GT(seconds, 1);
        EXPECT_LT(seconds, 300);
        player.click("ResultWindow/Continue");
        // The third Continue leads to an advertisement. Its end is waited for separately, since it
        // may take longer than the 10 s that waitForMonsters allows.
        if (level == 3) {
            player.waitUntil([] { return advertisements().isShowing(); }, 2s, "the advertisement");
            player.waitUntil([] { return !advertisements().isShowing(); }, 40s, "its end");
        }
        waitForMonsters();
    }
    EXPECT_EQ(player.flaws(), "");
    // Brings on the defeat without a fight. Stages 1 to 3 are won by now, so after the restart the
    // stage must be 4: the loss takes nothing back.
    hub().playerInfo->ResetObject();
    player.waitUntilShown("ResultWindow/Outcome/Defeat");
    EXPECT_EQ(hub().CurrentContent, Content::Wave);
    player.wait(3s);
    player.restartGame();
    EXPECT_EQ(hub().enemyManager->CurrentStage, 4);
}

// A lost stage's one button stands in the middle, and the next win puts it back beside the way on.
TEST_F(Infinity, TheWayHomeStandsInTheMiddleOnlyWhenItIsAlone) {
    enter(1, 30);
    hub().playerInfo->ResetObject();
    player.waitUntilShown("ResultWindow/Outcome/Defeat");
    player.waitUntil([] { return !world().system<ScreenFader>().isPlaying(); }, 10s, "the way home");
    ASSERT_FALSE(player.isShown("ResultWindow/Continue"));
    EXPECT_NEAR(player.screenBox("ResultWindow/Home")->center().x, player.screenBox("ResultWindow")->center().x, 1);
    player.click("ResultWindow/Home");

    player.click("WaveMenu/Infinity");
    waitForMonsters();
    fight("infinity-after-defeat");
    player.wait(0.5s);
    ASSERT_TRUE(won());
    EXPECT_FALSE(player.overlap("ResultWindow/Home", "ResultWindow/Continue"));
    EXPECT_LT(player.screenBox("ResultWindow/Home")->max.x, player.screenBox("ResultWindow")->center().x);
}

// A while spent on the last result and the count-down is no part of the next stage's time.
TEST_F(Infinity, AStageTellsTheTimeOfItsOwnFightAndEverySum) {
    enter(1, 30);
    fight("infinity-first");
    player.wait(0.5s);
    ASSERT_TRUE(won());
    // Far more than the one second of slack below, so a time that ran on from the last result
    // would exceed fought + 1.
    player.wait(20s);
    player.click("ResultWindow/Continue");
    waitForMonsters();
    const double began = Time::time();
    fight("infinity-second");
    ASSERT_TRUE(won());
    const double fought = Time::time() - began;
    player.wait(0.5s);

    const auto figure = [&](const char* box) {
        return split(player.reads(fmt::format("ResultWindow/Sums/{}/Text", box)), '\n').back();
    };
    // Text that is no number becomes -1, which fails the first check instead of passing as a short
    // time.
    const float seconds = parseFloat(figure("Time")).value_or(-1);
    EXPECT_GT(seconds, 0);
    EXPECT_LT(seconds, fought + 1);
    for (const char* box : {"Dealt", "Taken", "Experience"}) EXPECT_NE(figure(box), "") << box;
    player.shot("infinity-second-won");
}

TEST_F(Infinity, MonstersAttackTheKeepAndItsFallLoses) {
    enter(9, 150);
    const Ref<CastleUnit> keep = hub().infinityRoom->castleUnit;
    // An entry in the keep's aggro is the sign that a monster has struck it.
    player.waitUntil([&] { return !keep->aggro.empty(); }, 30s, "a blow at the keep");
    player.shot("infinity-keep");
    // Each comes a little above the level's own.
    const int base = infinityUnitLevel(9);
    int monsters = 0;
    // Entries whose object is gone or has no DefenceUnit are passed over, so the count after the
    // loop makes sure that levels were really compared.
    for (const Enemys_info& enemy : hub().Enemys) {
        const Ref<DefenceUnit> unit = enemy.Enemys ? enemy.Enemys->get<DefenceUnit>() : nullptr;
        if (!unit) continue;
        ++monsters;
        EXPECT_GE(unit->Level, base + 10);
        EXPECT_LE(unit->Level, base + 24);
    }
    EXPECT_GT(monsters, 5);
    hub().setExp(1000 - hub().getExp());
    keep->NormalHit({.Damage = 1e9f}, false);
    player.waitToSee("The keep has fallen.", 14s);
    // Half a second short of the five that the fall is told for, so the result must not be up yet.
    player.wait(4.5s);
    EXPECT_FALSE(player.isShown("ResultWindow")) << "the fall is told for five seconds first";
    player.waitUntilShown("ResultWindow/Outcome/Defeat");
    EXPECT_EQ(hub().enemyManager->CurrentStage, 9);
    EXPECT_EQ(player.reads("ResultWindow/Sums/Experience/Text"), "EXP\n700") << "a lost stage's share";
}

TEST_F(Infinity, LeavesTheHuntDifficultyAloneAndTakesInNoFormation) {
    player.language = Language::Korean;
    player.startAs({.userName = "Ann", .level = 90});
    // Chosen before the room is entered. The last check expects Common to have outlasted both the
    // stay and the way home.
    hub().PartyQualityChanage(1);
    player.turnUpright();
    player.click("WaveMenu/Infinity");
    waitForMonsters();
    player.wait(1s);
    player.shot("infinity-upright");
    EXPECT_EQ(player.flaws(), "");

    hub().defenceUIManager->UnitBaseBatch(9, 0, 1);
    EXPECT_EQ(hub().Ally.count(), 1);
    EXPECT_FALSE(player.isShown("AllyCastleBar"));
    hub().goHome();
    player.wait(4s);
    EXPECT_EQ(std::ranges::count(hub().enemyManager->BuildDefence, 9, &BuildDefence::Base), 4);
    EXPECT_EQ(hub().CurrentQuality, UIItemQuality::Common);
}

class SpecialLevel : public Infinity, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(KeepElitesAndBoss, SpecialLevel, testing::Values(9, 19, 37));

TEST_P(SpecialLevel, IsWonByAStrongHero) {
    // The hero grows with the stage: level 96 for stage 9, 136 for 19 and 208 for 37.
    enter(GetParam(), 60 + GetParam() * 4);
    fight(fmt::format("infinity{}", GetParam()));
    player.wait(0.5s);
    EXPECT_TRUE(won());
    EXPECT_EQ(hub().enemyManager->CurrentStage, GetParam() + 1);
    EXPECT_FALSE(player.isShown("AllyCastleBar"));
}

}  // namespace
}  // namespace hw
