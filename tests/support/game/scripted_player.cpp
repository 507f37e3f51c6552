/*
 * Drives whole rounds of the game through its windows: tending the kingdom, then waves, hunts and
 * arena fights. The fights first clear leftover notices, then open their content and hand over to
 * the shared fighter until an end condition holds. Waves, the infinity stage and hunts finish in
 * one common routine that judges the result and goes home, while arena fights read their outcome
 * from their own window.
 */
#include "support/game/scripted_player.hpp"

#include "arena/defence_pvp.hpp"
#include "arena/pvp_script.hpp"
#include "arena/simul_arena.hpp"
#include "backend/network_manager.hpp"
#include "core/content.hpp"
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/screen_fader.hpp"
#include "realtime/realtime_arena.hpp"
#include "support/game/hunter.hpp"
#include "town/tutorial.hpp"

namespace hw {

void ScriptedPlayer::beginAs(Job job) {
    player_.startAsNewHero(job, false);
    hub().uIManager->tutorial->PlougeSkip();
    player_.click("Tutorial/Welcome/No");
    player_.click("SkipWarning/Yes");
    player_.click("TutorialEnd/Yes");
}

void ScriptedPlayer::takeUpUnlocks() {
    dismissNotices();
    steward.equipHero();
    steward.fillFormation();
}

// Rewards are claimed before spending so that they can pay for purchases, and the formation is
// filled again afterwards to take in what was bought. Returns what the steward's spending
// reported.
int ScriptedPlayer::tendKingdom() {
    steward.claimRewards();
    takeUpUnlocks();
    const int bought = steward.spend();
    steward.fillFormation();
    return bought;
}

/// A return home from a lost fight may still be fading in.
void ScriptedPlayer::dismissNotices() {
    player_.waitUntil([] { return !world().system<ScreenFader>().isPlaying(); }, 10s, "the fade");
    player_.waitUntil([] { return !hub().LevelupWindow->activeSelf(); }, 10s, "the level-up to pass");
    // Either notice may be absent, so a button is clicked only while it shows.
    for (const char* button : {"OfflineIncome/Confirm", "LevelNotice/Close"}) {
        if (player_.isShown(button)) player_.click(button);
    }
}

FightReport ScriptedPlayer::playWave() {
    dismissNotices();
    // The speed control is pressed only when double speed is not already on, so later waves keep
    // the setting.
    if (gateway().TwowiseTime && hub().ReturnTimes() != kDoubleSpeed) hub().pressSpeedControl();
    player_.click("WaveMenu/Start");
    return fightForResult();
}

FightReport ScriptedPlayer::watchFirstWave() {
    player_.click("WaveMenu/Kingdom");
    player_.click("KingdomTabs/Tab5");
    player_.drag("FormationPage/Tower0", "Plot00");
    player_.click("WarCenterWindow/Kingdom/Close");
    // The hero stays idle for this one wave, which leaves the fighting to the tower just placed;
    // the keys are given back before returning.
    fighter.pressesKeys = false;
    const FightReport report = playWave();
    fighter.pressesKeys = true;
    return report;
}

FightReport ScriptedPlayer::playInfinityStage() {
    dismissNotices();
    player_.click("WaveMenu/Infinity");
    return fightForResult();
}

FightReport ScriptedPlayer::playHunt(int number, int difficulty) {
    constexpr int kHuntsInArea = 4;
    dismissNotices();
    // Wound back to the first hunt because Hunter::enter counts its clicks from there. Hunt 6 then
    // becomes area 1, level 2.
    ContentManager& picker = *hub().contentManager;
    while (picker.CurrentHunt > 0) picker.ChangeHunt(true);
    Hunter(player_).enter(number / kHuntsInArea, number % kHuntsInArea, difficulty);
    if (hub().ResultWindow->activeSelf()) hub().PlayerBackButton();
    return fightForResult();
}

FightReport ScriptedPlayer::walkHunt(int number) {
    constexpr int kHuntsInArea = 4;
    constexpr double kLongestWalk = 900;
    dismissNotices();
    ContentManager& picker = *hub().contentManager;
    while (picker.CurrentHunt > 0) picker.ChangeHunt(true);
    Hunter hunter(player_);
    hunter.enter(number / kHuntsInArea, number % kHuntsInArea);
    const double start = Time::unscaledTime();
    const auto elapsed = [start] { return static_cast<float>(Time::unscaledTime() - start); };
    // Zero means that the boss has not come; the first sighting during the walk sets the time
    // once.
    bossCameAfter = 0;
    float lowestHealth = 1;
    // Runs before every step, so it also samples the boss's arrival and the hero's health. Once it
    // holds, the remaining corners are passed over without a step.
    const auto isOver = [&] {
        if (bossCameAfter == 0 && gateway().realtimeArena->BossSommone) bossCameAfter = elapsed();
        lowestHealth = std::min(lowestHealth, hub().playerInfo->getHP());
        return hub().ResultWindow->activeSelf() || hub().CurrentContent != Content::Hunt || elapsed() > kLongestWalk;
    };
    for (const Vec3& corner : Hunter::trail()) {
        while (!isOver() && hunter.advanceStep(corner)) continue;
    }
    // Taken before the closing fight, whose report counts its own seconds: a walk of 120 and a
    // fight of 30 give 150.
    const float walked = elapsed();
    FightReport report = fightForResult();
    report.seconds += walked;
    report.lowestHeroHealth = std::min(report.lowestHeroHealth, lowestHealth);
    return report;
}

/// A hunt that is out of lives ends without a result.
FightReport ScriptedPlayer::fightForResult() {
    // Remembered up front, since a change of content is the only sign of a hunt that ends without
    // a result window.
    const Content content = hub().CurrentContent;
    FightReport report =
        fighter.fightUntil([&] { return hub().ResultWindow->activeSelf() || hub().CurrentContent != content; });
    // Read before going home, while the result window still stands.
    report.won = hub().ResultWindow->activeSelf() && !hub().ContentLose;
    goHome();
    return report;
}

void ScriptedPlayer::goHome() {
    player_.wait(2s);
    // Noted before the call below, which may change the current content.
    const bool isAway = hub().CurrentContent != Content::Wave;
    hub().goHome();
    if (isAway || scenes().isLoading()) player_.wait(4s);
}

FightReport ScriptedPlayer::playHeroArena() {
    challengeRival("Auto");
    return fightInArena([] {});
}

FightReport ScriptedPlayer::playDefenceArena() {
    dismissNotices();
    steward.fillDeck();
    challengeRival("Defence");
    return fightInArena([this] { commandArmy(); });
}

// Opens every listed profile to read its level and keeps the strongest rival at most three levels
// above the hero. With a hero of level 10 and rivals of 9, 12 and 14, the 12 is chosen; among
// equals the first row wins.
void ScriptedPlayer::challengeRival(const std::string& tab) {
    constexpr int kLevelsAbove = 3;
    dismissNotices();
    player_.openMenu("Online");
    player_.click("OnlineWindow/Tabs/" + tab);
    player_.wait(0.5s);
    Ref<Object> chosen;
    rivalLevel = 0;
    for (const Ref<Object>& row : player_.find("OnlineWindow/Pages/" + tab + "/Rows")->children()) {
        if (!row->activeSelf()) continue;
        player_.click(row->find("Detail"));
        player_.waitUntilShown("ProfileWindow");
        // The level is the last word of the text. One that does not parse counts as 0 and is never
        // chosen.
        const int level = parseInt(split(player_.reads("ProfileWindow/Hero/Level"), ' ').back()).value_or(0);
        const bool isRival = player_.reads("ProfileWindow/Hero/Name") != gateway().MyNickname;
        if (isRival && level > rivalLevel && level <= hub().playerInfo->Level + kLevelsAbove) {
            rivalLevel = level;
            chosen = row;
        }
        player_.click("ProfileWindow/Close");
    }
    if (!chosen) throw PlayerIsStuck("every listed rival is stronger");
    player_.click(chosen->find("Detail"));
    player_.waitUntilShown("ProfileWindow");
    player_.click("ProfileWindow/Challenge");
    player_.waitUntil([] { return PVPSCRIPT::current && PVPSCRIPT::current->opponent; }, 15s, "the arena");
    // Only now can the opponent be read, as the wait above has made sure that it exists.
    player_.waitUntil([] { return PVPSCRIPT::current->opponent->OriginalHP > 0; }, 15s, "the end of the countdown");
}

FightReport ScriptedPlayer::fightInArena(const std::function<void()>& command) {
    // The command runs with each check for the end, so an army gets its orders throughout the
    // fight.
    FightReport report = fighter.fightUntil([&] {
        command();
        return hub().contentManager->PvPWindow.Window->activeSelf();
    });
    player_.waitUntilShown("PvpResult/Outcome");
    report.won = player_.reads("PvpResult/Outcome") == "Victory";
    player_.click("PvpResult/Yes");
    player_.wait(4s);
    return report;
}

/// Workers first, then soldiers of each kind in turn, who march once they are a troop.
void ScriptedPlayer::commandArmy() {
    constexpr int kWorkers = 2, kTroop = 6;
    // Nothing is ordered while a unit is still queued, so at most one is asked for at a time.
    if (!hub().defencePVP || !hub().defencePVP->UnitQueue.empty()) return;
    const ArenaSide& side = hub().defencePVP->ally;
    const int kinds = side.Army.count() - 1;
    // Slot 0 is the worker, the rest are soldiers. With three kinds, 0 or 1 active units ask for
    // kind 1, 2 or 3 for kind 2, 4 or 5 for kind 3, and 6 for kind 1 again.
    hub().UnitSpwan(side.activeWorkers() < kWorkers || kinds == 0 ? 0 : 1 + side.activeUnits() / 2 % kinds);
    if (!side.GOToAttack && side.activeUnits() >= kTroop) hub().UnitToGo(true);
}

}  // namespace hw
