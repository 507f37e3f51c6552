// What a new player meets in the first quarter of an hour: the title screen, the tutorial and the first wave.

#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "support/game/fighter.hpp"
#include "support/game/game_test.hpp"
#include "town/spotlight.hpp"
#include "town/tutorial.hpp"

namespace hw {
namespace {

class FirstQuarterHour : public GameTest, public testing::WithParamInterface<Job> {
protected:
    std::string name() const { return fmt::format("{}-{}", static_cast<int>(GetParam()), languageName()); }
    std::string languageName() const { return player.language == Language::Korean ? "ko" : "en"; }

    /// Reads the prologue to its end, and then does what each step asks, as a player who reads nothing would.
    void followTheTutorial() {
        const Ref<Tutorial> tutorial = scenes().findComponent<Tutorial>();
        player.waitUntilShown("Welcome", 90s);
        player.click("Welcome/Yes");
        while (tutorial->Step < tutorial->tutorialStep.count() - 1) {
            const int step = tutorial->Step;
            player.wait(0.5s);
            const Spotlight& hint = *tutorial->tutorialStep[step]->CurrentClick->get<Spotlight>();
            hint.destination ? player.drag(hint.target, hint.destination) : player.click(hint.target);
            player.waitUntil([&] { return tutorial->Step == step + 1; }, 3s, fmt::format("the end of step {}", step));
        }
        for (int leg = 0; leg < 12 && !player.isShown("TutorialEnd"); ++leg) {
            const char* key = leg % 2 ? "left" : "right";
            player.holdKey(key);
            player.wait(1s);
            player.releaseKey(key);
        }
        player.waitUntilShown("TutorialEnd", 5s);
        player.wait(0.5s);
        EXPECT_EQ(player.flaws(), "");
        player.shot("first-tutorial-end-" + name());
        player.click("TutorialEnd/Yes");
    }
    /// Leaves the hero to defend the wall until the wave's result.
    FightReport watch() {
        Fighter watcher(player);
        watcher.pressesKeys = false;
        const FightReport report = watcher.fightUntil([] { return hub().ResultWindow->activeSelf(); });
        resultAt = Time::time();
        player.wait(1s);
        return report;
    }
    /// The seconds that the result tells, in the game's scaled time.
    float shownTime() {
        const std::string text = player.reads("ResultWindow/Sums/Time/Text");
        return std::stof(text.substr(text.find('\n') + 1));
    }

    double resultAt = 0;  ///< when the last result was shown
};

INSTANTIATE_TEST_SUITE_P(, FirstQuarterHour, testing::Values(Job::Warrior, Job::Archer, Job::Gunner, Job::Wizard),
                         [](const auto& job) { return std::to_string(static_cast<int>(job.param)); });

// The tutorial's walk is taken in manual control, where the hero fights only as far as the player leads him.
TEST_P(FirstQuarterHour, PlayerWhoFollowsTheTutorialWinsTheFirstWave) {
    if (GetParam() == Job::Archer || GetParam() == Job::Wizard) player.language = Language::Korean;
    player.launch();
    player.wait(0.5s);
    EXPECT_EQ(player.flaws(), "");
    player.shot("first-title-" + name());
    player.giveConsent();
    player.wait(0.3s);
    player.shot("first-title-agreed-" + name());
    player.logInAsGuest();
    player.passVersionCheck();
    player.nameKingdom("Emberton");
    player.createHero(GetParam(), "Rowan");
    player.enterWorld(false);
    followTheTutorial();

    const double started = Time::time();
    player.click("WaveMenu/Start");
    player.wait(8s);
    EXPECT_EQ(player.flaws(), "");
    player.shot("first-wave-" + name());
    const FightReport wave = watch();
    player.shot("first-result-" + name());
    EXPECT_FALSE(hub().ContentLose) << "the wall fell after " << wave.seconds << " s";
    EXPECT_EQ(hub().enemyManager->CurrentWave, 2);
    EXPECT_NEAR(shownTime(), resultAt - started, 1) << "the tutorial is no part of the first wave";
}

// A wave's time starts with the wave, not with the result before it, however long the player reads that.
TEST_F(FirstQuarterHour, ResultTellsTheTimeOfItsOwnWave) {
    player.startAs({.userName = "Ann", .level = 12, .defendsTheWall = true});
    player.wait(30s);
    for (int wave = 0; wave < 2; ++wave) {
        const double started = Time::time();
        player.click(wave == 0 ? "WaveMenu/Start" : "ResultWindow/Continue");
        watch();
        EXPECT_NEAR(shownTime(), resultAt - started, 1) << "wave " << wave + 1;
        hub().contentManager->NextCancel();
        player.wait(20s);
    }
}

}  // namespace
}  // namespace hw
