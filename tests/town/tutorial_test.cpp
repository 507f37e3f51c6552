/*
 * Plays the tutorial as a new hero from the prologue to the reward, pressing what each step points
 * at. The fixture keeps the running Tutorial and two sets of complaints, which the step helpers
 * fill along the way and the tests compare with an empty string at the end, so that one run
 * reports its overlaps together. begin() has to come first, since the helpers read the Tutorial
 * that it finds. The last two tests start no game and only check the wording in the shipped term
 * table.
 */
#include "town/tutorial.hpp"

#include <regex>
#include <set>

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/text/terms.hpp"
#include "platform/ui/toggle.hpp"
#include "support/game/game_test.hpp"
#include "town/spotlight.hpp"

namespace hw {
namespace {

class FirstPlay : public GameTest {
protected:
    void begin() {
        player.startAsNewHero(Job::Warrior, false);
        tutorial = scenes().findComponent<Tutorial>();
    }
    /// Presses what the current step points at, as a player who reads nothing would.
    void followStep() {
        // The number is copied before the press, because Step moves on with it and the wait below
        // looks for exactly one more.
        const int step = tutorial->Step;
        player.wait(0.5s);
        EXPECT_EQ(player.flaws(), "") << "step " << step;
        player.shot(fmt::format("tutorial-{}{:02}", shotPrefix, step));
        noteTitlesCovered(step);
        // A spotlight with a destination asks for a drag, one without for a click on its target.
        const Spotlight& hint = *tutorial->tutorialStep[step]->CurrentClick->get<Spotlight>();
        hint.destination ? player.drag(hint.target, hint.destination) : player.click(hint.target);
        // The comma runs the overlap check at each poll and then yields the comparison, so
        // controls that show up only in the middle of a step are caught too.
        const auto isOver = [&] { return noteSkipOverlaps(step), tutorial->Step == step + 1; };
        player.waitUntil(isOver, 3s, fmt::format("the end of step {}", step));
    }
    /// The button that skips the lesson lies over none of the controls that come and go around it, in any frame.
    void noteSkipOverlaps(int step) {
        for (const char* control :
             {"WaveMenu/Kingdom", "WaveMenu/Kingdom/Label", "WaveMenu/Hunts", "WaveMenu/Hunts/Label",
              "WaveMenu/Infinity", "WaveMenu/Infinity/Label", "Hud/Joystick", "Hud/Actions/Mode",
              "Hud/Actions/Mode/Auto/Label", "Hud/Actions/Mode/Manual/Label", "Hud/Experience/Label"}) {
            if (player.overlap("Lesson/Skip", control)) skipCovers.insert(fmt::format("{} in step {}", control, step));
        }
        for (const char* window : {"InventoryWindow", "CharacterStatWindow", "SkillWindow", "ArcheveWindow",
                                   "HunterWindow", "WarCenterWindow"}) {
            const std::string frame = window + std::string("/Frame");
            if (player.overlap("Lesson/Skip", frame)) skipCovers.insert(fmt::format("{} in step {}", frame, step));
        }
        // The stick's keys are drawn on a cap that hangs over its lower edge.
        const std::optional<Box> skip = player.screenBox("Lesson/Skip"), stick = player.screenBox("Hud/Joystick");
        // The cap is taken as a box of 90 by 22 around the middle of the stick's lower edge.
        // Either control may have no box on the screen, and then there is nothing to compare.
        if (skip && stick && !skip->intersection(Box::around(stick->at({0.5f, 0}), {90, 22})).isEmpty())
            skipCovers.insert(fmt::format("the stick's keys in step {}", step));
    }
    /// The guide's words leave every open window's title and close button in sight, and the weapon's abilities
    /// and the achievement's reward that they talk about.
    void noteTitlesCovered(int step) {
        const Ref<Object> words = tutorial->tutorialStep[step]->object().find("Words");
        for (const char* window : {"InventoryWindow", "CharacterStatWindow", "SkillWindow", "ArcheveWindow",
                                   "HunterWindow", "WarCenterWindow", "CompareDetail", "SpellDetail"}) {
            for (const char* part : {"/Banner", "/Close"}) {
                const std::string widget = window + std::string(part);
                // A closed window is passed over, since its widgets hide nothing from the player.
                if (player.isShown(widget) && player.overlap(words, widget))
                    titlesCovered.insert(fmt::format("{} in step {}", widget, step));
            }
        }
        for (const char* content : {"CompareDetail/Abilities", "MissionDetail/Reward", "MissionDetail/Claim"}) {
            if (player.isShown(content) && player.overlap(words, content))
                titlesCovered.insert(fmt::format("{} in step {}", content, step));
        }
    }
    // Closes the lesson and checks what it leaves behind: double speed at once, and after a
    // restart the gems and no Tutorial. The gems are read only after the restart, so they must
    // have been stored and not merely shown. The skip button is checked around the click by hand,
    // as no followStep() polls here.
    void expectReward(int gems) {
        noteSkipOverlaps(tutorial->Step);
        player.click("TutorialEnd/Yes");
        noteSkipOverlaps(tutorial->Step);
        EXPECT_EQ(fmt::format("{}", fmt::join(skipCovers, ", ")), "");
        EXPECT_FALSE(player.isShown("Lesson/Skip"));
        EXPECT_TRUE(player.canClick("WaveMenu/Start"));
        EXPECT_EQ(hub().ReturnTimes(), kDoubleSpeed);
        EXPECT_TRUE(gateway().TwowiseTime);
        player.wait(1s);
        player.restartGame();
        EXPECT_EQ(hub().getGem(), gems);
        EXPECT_FALSE(scenes().findComponent<Tutorial>());
    }

    Ref<Tutorial> tutorial;
    std::string shotPrefix;
    std::set<std::string> skipCovers, titlesCovered;
};

TEST_F(FirstPlay, TheWholeTutorialEarnsTwoHundredGems) {
    begin();
    // These are the last words of the four pages, so each shot is taken when the page is fully
    // written.
    for (const char* ending : {"never went out.", "wave after wave.", "wins no war.", "yours to keep."}) {
        player.waitToSee(ending, 20s);
        player.shot(fmt::format("prologue-{}", tutorial->prolougeClass.CurrentPage));
    }
    player.waitUntilShown("Welcome");
    player.click("Welcome/Yes");
    while (tutorial->Step < tutorial->tutorialStep.count() - 1) followStep();

    // Time alone must not end the last step: after 20 s of standing still the end window is still
    // hidden.
    player.wait(20s);
    EXPECT_FALSE(player.isShown("TutorialEnd"));
    player.shot("tutorial-walk");
    // Walks a second right, then a second left, and stops as soon as the end window shows, after
    // twelve legs at the latest.
    for (int leg = 0; leg < 12 && !player.isShown("TutorialEnd"); ++leg) {
        const char* key = leg % 2 ? "left" : "right";
        player.holdKey(key);
        player.wait(1s);
        player.releaseKey(key);
        noteSkipOverlaps(tutorial->Step);
    }
    EXPECT_EQ(fmt::format("{}", fmt::join(titlesCovered, ", ")), "");
    expectReward(200);
    player.click("WaveMenu/Start");  // which is refused without the tower
    player.wait(1s);
    EXPECT_TRUE(hub().WavIng);
}

// Next, pressed while a page is still being written, brings the rest of it instead of turning the
// page. One step is followed before the skip, so the lesson is left in the middle.
TEST_F(FirstPlay, NextCompletesThePageAndSkippingEarnsAHundred) {
    player.language = Language::Korean;
    begin();
    player.waitToSee("오랜 세월");
    player.click("Prologue/Next");
    EXPECT_TRUE(player.sees("평화롭게 살았습니다."));
    player.waitToSee("그러나");
    EXPECT_FALSE(player.isShown("Prologue/Page0"));
    player.click("Prologue/Skip");
    player.click("Welcome/Yes");
    followStep();
    player.click("Lesson/Skip");
    player.wait(0.5s);
    player.shot("tutorial-skip-ko");
    player.click("SkipWarning/Yes");
    expectReward(100);
}

// Skipping earns some three weeks of it, on the calendar, whether or not the game runs meanwhile.
TEST_F(FirstPlay, DoubleSpeedOutlastsRestartsUntilItsTimeIsUp) {
    // 1,800,000 s are about 20.8 days.
    constexpr float kGranted = 1'800'000, kHour = 3600;
    begin();
    player.waitUntilShown("Prologue/Skip");
    player.click("Prologue/Skip");
    player.click("Welcome/No");
    player.click("SkipWarning/Yes");
    player.click("TutorialEnd/Yes");

    player.restartGame(std::chrono::duration<float>(kHour));
    EXPECT_TRUE(gateway().TwowiseTime);
    EXPECT_EQ(hub().ReturnTimes(), kDoubleSpeed);
    // CurrentTwoWise is an end time on the clock of realSinceStart(), so the difference is what
    // remains: 1,796,400 s after the hour away. The 120 s leave room for the time the test itself
    // plays.
    EXPECT_NEAR(gateway().CurrentTwoWise - Time::realSinceStart(), kGranted - kHour, 120);
    // The player can still turn double speed off while its time runs.
    hub().pressSpeedControl();
    EXPECT_EQ(hub().ReturnTimes(), kWaveSpeed);

    // The two absences add up to the whole 1,800,000 s, and the seconds played in between carry
    // the clock past the end.
    player.restartGame(std::chrono::duration<float>(kGranted - kHour));
    EXPECT_FALSE(gateway().TwowiseTime);
    EXPECT_EQ(hub().ReturnTimes(), kWaveSpeed);
}

TEST_F(FirstPlay, EveryStepFitsUprightInKorean) {
    player.language = Language::Korean;
    shotPrefix = "ko-tall-";
    begin();
    for (int page = 0; page < 4; ++page) {
        player.waitUntil([&] { return tutorial->prolougeClass.CurrentPage == page; }, 20s, "the next page");
        // Lets the page fill with text before its layout is judged.
        player.wait(4s);
        EXPECT_EQ(player.flaws(), "") << "page " << page;
        player.shot(fmt::format("prologue-ko-{}", page));
    }
    player.waitUntilShown("Welcome");
    // The tutorial hides the menu, so the screen is turned as the settings window turns it.
    player.find("SettingWindow/Portrait")->get<Toggle>()->setOn(true);
    player.click("Welcome/Yes");
    while (tutorial->Step < tutorial->tutorialStep.count() - 1) followStep();
    EXPECT_EQ(fmt::format("{}", fmt::join(skipCovers, ", ")), "");
    EXPECT_EQ(fmt::format("{}", fmt::join(titlesCovered, ", ")), "");
}

// Inside the spell book the guide calls the spells by the name of their tab, and placing one by its button's.
TEST(TutorialWords, NameWhatTheSpellBookShows) {
    const TermTable& terms = TermTable::shipped();
    const std::string spells = *terms.find("Lobby.Spells", Language::Korean);
    const std::string place = *terms.find("Lobby.Place", Language::Korean);
    // The first entry spells out std::pair because it fixes the type of the list; the braced ones
    // after it are converted to that type.
    for (const auto& [key, word] : {std::pair{"Tutorial.SpellSlot", spells},
                                    {"Tutorial.Spell", spells},
                                    {"Tutorial.PlaceSpell", place},
                                    {"Tutorial.CloseSkills", spells}}) {
        const std::string& said = *terms.find(key, Language::Korean);
        EXPECT_NE(said.find(word), std::string::npos) << key << ": " << said;
        // The tab's own word has to stand there alone, without the other Korean word for a skill
        // beside it.
        EXPECT_EQ(said.find("스킬"), std::string::npos) << key << ": " << said;
    }
}

// The player's hero may be a heroine.
TEST(TutorialWords, NameNoSexOfTheHero) {
    // The word boundaries keep "the" or "where" from counting as "he", and icase also finds a
    // pronoun that opens a sentence.
    const std::regex pronoun(R"(\b(he|him|his|himself|she|her|hers|herself)\b)", std::regex::icase);
    for (const auto& [key, texts] : TermTable::shipped().all()) {
        if (!key.starts_with("Tutorial.")) continue;
        EXPECT_FALSE(std::regex_search(texts[1], pronoun)) << key << ": " << texts[1];
    }
}

}  // namespace
}  // namespace hw
