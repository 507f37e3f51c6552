/*
 * Counts missions up, claims their rewards and checks that progress, claims and gems hold on the
 * screen, on the server and after a restart. Most steps change the Journal directly and then read
 * the open window, which has to follow. The battle test reaches the same counter through real
 * kills instead. The building popup, which shows one message at a time, is tested here too.
 */
#include "town/journal.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "server/character.hpp"
#include "support/game/wave_field_test.hpp"
#include "town/build_complte_popup.hpp"

namespace hw {
namespace {

using Achievements = GameTest;
using AchievementsInBattle = WaveFieldTest;

TEST_F(Achievements, AClaimAndItsGemsSurviveARestart) {
    player.startAs({.userName = "Ann", .level = 5});
    player.openMenu("Achievements");
    player.click("Mission1");
    // One short of the goal of 50, the last value at which a claim has to fail.
    Journal::journal->Increment(Journal::kMiddleBosses, 49);
    EXPECT_EQ(player.reads("MissionDetail/Progress/Label"), "49/50");
    // Until it is reached, Claim is greyed and the reward is only offered.
    EXPECT_FALSE(player.canClick("MissionDetail/Claim"));
    EXPECT_EQ(player.reads("MissionDetail/Reward/Value"), "Reward : 20");
    // Calls the claim behind the greyed button, which must refuse by itself and pay nothing.
    Journal::journal->CompleteMission();
    EXPECT_FALSE(Journal::journal->achievementMaster[Journal::kMiddleBosses].completed) << "a claim too early";
    EXPECT_EQ(hub().getGem(), 0);

    // The first five take the count from 49 to 54; the second add nothing, since the goal is
    // already reached.
    for (int i = 0; i < 2; ++i) Journal::journal->Increment(Journal::kMiddleBosses, 5);
    EXPECT_EQ(player.reads("MissionDetail/Progress/Label"), "54/50");
    player.click("MissionDetail/Claim");
    EXPECT_FALSE(player.canClick("MissionDetail/Claim"));
    EXPECT_EQ(player.reads("MissionDetail/Reward/Value"), "Obtained : 20");
    EXPECT_EQ(Journal::journal->achievementMaster[Journal::kMiddleBosses].CurrentValue, 0)
        << "a claim clears the count";
    player.waitToSee("Giant Slayer complete");
    player.wait(0.5s);
    EXPECT_EQ(player.flaws(), "");
    player.shot("journal");
    player.waitUntilHidden("AchievementUIPopup");
    // A press on the mission whose detail is open closes it.
    player.click("Mission1");
    EXPECT_FALSE(player.isShown("MissionDetail"));
    // Asking the server and waiting for its answer puts the read below behind the saves already
    // sent.
    player.askServer("getPlayerinfo");  // after every save that the game has sent
    std::string stored;
    player.server().perform([&](server::Context& context) {
        stored = server::Character::withKey(context.db, player.userId(), "Zero").record("Mission").asString();
    });
    // The missions are stored as numbers parted by slashes, one for each mission in order.
    const std::vector<int> states = splitInts(stored, '/', 0);
    ASSERT_GT(std::ssize(states), Journal::kMiddleBosses) << "the claim is on the server at once: " << stored;
    // A claimed mission is stored as -1, which no count can be mistaken for.
    EXPECT_EQ(states[Journal::kMiddleBosses], -1) << stored;
    // Progress short of a claim has to survive the restart as well.
    Journal::journal->Increment(Journal::kWaveEnemies, 7);

    player.restartGame();
    EXPECT_EQ(hub().getGem(), 20);
    EXPECT_TRUE(Journal::journal->achievementMaster[Journal::kMiddleBosses].completed);
    EXPECT_EQ(Journal::journal->achievementMaster[Journal::kWaveEnemies].CurrentValue, 7);

    // A mission pays once, however far it is counted on.
    Journal::journal->achievementMaster[Journal::kMiddleBosses].CurrentValue = 60;
    // CompleteMission acts on the mission selected here, so this repeats the claim without the
    // window.
    Journal::journal->ThisCurrentNumber = Journal::kMiddleBosses;
    Journal::journal->CompleteMission();
    EXPECT_TRUE(player.sees(term("ALREADY_COMPLETE")));
    EXPECT_EQ(hub().getGem(), 20);
}

TEST_F(Achievements, ASecondBuildingPopupIsDroppedOnlyWhileTheFirstShows) {
    player.startAs();
    const auto popup = scenes().findComponent<BuildCompltePopup>();
    popup->PopupShoot("BUILDA", "BUILDCOMPLETE");
    // Comes while the first popup shows, so it is dropped and not queued: the title stays. The
    // same call works once the popup is hidden.
    popup->PopupShoot("COMPLETE", "COMPLETE");
    EXPECT_EQ(player.reads("BuildCompltePopup/Title"), "Construction");
    player.waitUntilHidden("BuildCompltePopup");
    popup->PopupShoot("COMPLETE", "COMPLETE");
    EXPECT_EQ(player.reads("BuildCompltePopup/Title"), "complete");
}

TEST_F(AchievementsInBattle, KillsFillOneUp) {
    achievementMaster& kills = Journal::journal->achievementMaster[Journal::kWaveEnemies];
    // Two short of the goal, with three kills to come: the third must not carry the count past it,
    // so both halves of the label are equal.
    kills.CurrentValue = toInt(kills.neededValue) - 2;
    for (int i = 0; i < 3; ++i) hit(*dummyAt({80, 0, 0}), kLethal);
    player.openMenu("Achievements");
    player.click("Mission0");
    EXPECT_EQ(player.reads("MissionDetail/Progress/Label"), fmt::format("{0}/{0}", formatThousands(kills.neededValue)));
    EXPECT_EQ(player.flaws(), "");
    player.click("MissionDetail/Claim");
    // The hero started without gems, so the purse now holds exactly the reward.
    EXPECT_EQ(hub().getGem(), kills.RewardValue);
}

}  // namespace
}  // namespace hw
