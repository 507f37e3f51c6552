// Short checks of the pace. The long runs are bench/pace_bench.cpp.

#include "core/gamemanger.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/time.hpp"
#include "support/game/scripted_player.hpp"

namespace hw {
namespace {

class Pace : public GameTest {
protected:
    ScriptedPlayer script{player};
};

class PaceOfEveryJob : public Pace, public testing::WithParamInterface<Job> {};
INSTANTIATE_TEST_SUITE_P(, PaceOfEveryJob, testing::Values(Job::Warrior, Job::Archer, Job::Gunner, Job::Wizard));

TEST_P(PaceOfEveryJob, NewHeroLivesThroughTheFirstWaveUnaided) {
    script.beginAs(GetParam());
    const FightReport wave = script.watchFirstWave();
    EXPECT_TRUE(wave.won);
    EXPECT_EQ(wave.heroDeaths, 0);
}

TEST_F(Pace, EarningsPayForTheHallAndWinInfinityAsTheyOpen) {
    script.beginAs(Job::Wizard);
    for (int wave = 1; hub().playerInfo->Level < 10; ++wave) {
        ASSERT_LE(wave, 6);
        script.tendKingdom();
        ASSERT_TRUE(script.playWave().won) << "wave " << wave;
    }
    EXPECT_TRUE(script.playInfinityStage().won);
    for (int wave = 0; !script.steward.purchases().contains("building"); ++wave) {
        ASSERT_LT(wave, 8) << "the hall stays out of reach";
        ASSERT_TRUE(script.playWave().won);
        script.tendKingdom();
    }
}

// Waves drop no gear, and below level 20 a hero may wear only Poor pieces, so the first gear to wear is in the mail.
TEST_F(Pace, NewHeroFindsGearToWearInItsFirstMail) {
    script.beginAs(Job::Gunner);
    script.tendKingdom();
    int worn = 0;
    for (const Ref<SlotItem>& slot : hub().uIManager->Equip) {
        worn += !slot->PVP && slot->type != ItemType::WEAPONE && slot->uIItemInfo;
    }
    EXPECT_GE(worn, 4);
}

// The orcs of wave 45 break a castle whose towers, soldiers and bosses were never raised, whatever the hero's level.
TEST_F(Pace, KingdomThatIsNeverRaisedIsStoppedByTheOrcs) {
    constexpr double kHour = 3600;
    script.beginAs(Job::Gunner);
    const double start = Time::unscaledTime();
    int highestWon = 0;
    while (Time::unscaledTime() - start < kHour) {
        script.takeUpUnlocks();
        const int wave = hub().enemyManager->CurrentWave;
        if (script.playWave().won) highestWon = std::max(highestWon, wave);
    }
    EXPECT_GE(highestWon, 40);
    EXPECT_LT(highestWon, 45);
}

TEST_F(Pace, FrailestJobWinsTheFirstHuntAsItOpens) {
    player.startAs({.userName = "Ann", .job = static_cast<int>(Job::Wizard), .level = 30});
    EXPECT_TRUE(script.playHunt(0).won);
}

}  // namespace
}  // namespace hw
