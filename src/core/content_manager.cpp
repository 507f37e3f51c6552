/*
 * Settles the end of a run: it shows the figures and rewards, then moves progress on. The wave,
 * stage and hunt results go through beginResult first, which resets the shared windows, stops a
 * pending countdown and has the rewards cut and copied into saveResource. Each result then adds
 * its own figures, sound and progress, and ETCSave comes last where it is called. ResultPvP has
 * its own window and takes none of the shared steps. With Checks on, a finished wave also starts a
 * countdown, held in NextHandler, that leads to the next one.
 */
#include "core/content_manager.hpp"

#include "backend/inapp_manager.hpp"
#include "backend/network_manager.hpp"
#include "core/drop_rules.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/show_damage.hpp"
#include "core/stage_table.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr float kCountdownSeconds = 10;
constexpr int kWaveLeaderboard = 1;
constexpr int kInfinityLeaderboard = 2;

struct PvpPrize {
    int rating;
    int honor;
};

// The table is indexed by the number of the kind, then by the side, so its rows must keep the
// order of Content_PVP.
PvpPrize prizeOf(Content_PVP kind, bool lost) {
    const Json& prize = DataFiles::read("tables/arena_prizes")[toInt(kind)][lost ? "loser" : "winner"];
    return {prize["rating"].asInt(), prize["honor"].asInt()};
}

std::string timeText(float seconds) {
    return term("TIME") + "\n" + formatFixed(seconds, 2);
}

/// A sum of nothing reads 0: an empty box looks like a figure that failed to come.
std::string sumText(std::string_view label, int sum) {
    return term(label) + "\n" + formatThousands(sum);
}

// Runs for winner and loser alike, with the gain that prizeOf read for that side. Only the
// realtime duel also uses up one of the day's entries, and it does so before ContentSave so that
// the save holds the lowered count.
void raiseRating(Content_PVP kind, int gain) {
    UIManager& lobby = *hub().uIManager;
    NetworkManager& network = *hub().networkManager;
    switch (kind) {
        case Content_PVP::DEFENCEPVP:
            lobby.D_RationgValue = saturatedSum(lobby.D_RationgValue, gain);
            return network.DEFENCE_PVP(false);
        case Content_PVP::AUTOPVP:
            lobby.A_RationgValue = saturatedSum(lobby.A_RationgValue, gain);
            return network.AUTO_PVP(false);
        case Content_PVP::HANDPVP:
            lobby.H_RationgValue = saturatedSum(lobby.H_RationgValue, gain);
            --hub().dayilContent.Hand;
            network.ContentSave();
            return network.HAND_PVP();
    }
}

// The wave is raised first, so that the leaderboard, the label and the save all get the new
// number: winning wave 7 reports and stores 8.
void advanceWave() {
    EnemyManager& battle = *hub().enemyManager;
    battle.CurrentWave = saturatedSum(battle.CurrentWave, 1);
    battle.CurrentWaveMaxMin = 0;
    hub().networkManager->Inapps->GameServiceRank(kWaveLeaderboard, battle.CurrentWave);
    hub().uIManager->WaveText->setText(term("CurrentWave") + std::to_string(battle.CurrentWave));
    hub().networkManager->ContentSave();
}

void advanceStage() {
    EnemyManager& battle = *hub().enemyManager;
    battle.CurrentStage = saturatedSum(battle.CurrentStage, 1);
    hub().networkManager->Inapps->GameServiceRank(kInfinityLeaderboard, battle.CurrentStage);
    hub().uIManager->StageText->setText(term("CurrentStage") + std::to_string(battle.CurrentStage));
    hub().networkManager->ContentSave();
}

}  // namespace

HW_COMPONENT(ContentManager);

void ContentManager::describe(Fields& fields) {
    HW_FIELDS(showReward, WinWindow, LoseWindow, DepartureWindow, NoRewards, LoseText, CheckBox, CheckBoxFrame, GoBack,
              NextButton, PvPWindow, RewardWindow, MAINITEM, Checks, HuntDatabase, Maps, huntsInfos, HuntContentObejct,
              DetailInfo, albeTalbe, PartyObject);
    HW_OPERATIONS(Check, ShowItems, ChangeHunt, HuntConnect, Enhavit, PartyEnvabit);
}

void ContentManager::start() {
    Checks = localSave().load("AutoCheck", Checks);
    CheckBox->setActive(Checks);
    HuntInfosSetting();
}

// ContentLose is set here and read later by ShowItems, when the player opens an item of this
// result.
void ContentManager::beginResult(Content content, bool lost, bool forfeitsAll) {
    const bool isWave = content == Content::Wave;
    hub().ContentLose = lost;
    // A countdown left from an earlier result would otherwise call NextContent while this one is
    // on screen.
    stop(NextHandler);
    showReward.NextDungeon->object().setActive(false);
    RewardWindow->setActive(false);
    WinWindow->setActive(!lost);
    LoseWindow->setActive(lost);
    DepartureWindow->setActive(false);
    if (lost && !isWave) LoseText->setText(term("LoseInfinity"));
    CheckBoxFrame->parent()->setActive(isWave);
    GoBack->setActive(!isWave);
    // A lost stage or hunt has already led home, or is about to: nothing of it goes on.
    NextButton->setActive(isWave || !lost);
    // Must follow the line that sets NextButton, because the place depends on whether that button
    // is active.
    placeHomeButton();
    showRewards(content, lost, forfeitsAll);
}

// The first call stores the original place, and every call restores it before deciding. Without
// the stored copy, a button once centred by a lost stage would stay in the middle when a later
// result shows NextButton again.
void ContentManager::placeHomeButton() {
    Placement& place = Rect::of(*GoBack).at;
    if (!homeBeside_) homeBeside_ = place;
    place = *homeBeside_;
    if (NextButton->activeSelf()) return;
    // With no way on beside it, the way home stands alone in the middle.
    place.anchorMin.x = place.anchorMax.x = place.pivot.x = 0.5f;
    place.position.x = 0;
}

void ContentManager::showSums(std::string time, int damage, int allyDamage, int experience, std::string_view timeIcon) {
    showReward.CompleteTime->setText(std::move(time));
    // A hunt's box tells of its ticket instead of its time, and so shows the ticket.
    if (const Ref<Object> icon = showReward.CompleteTime->object().parent()->find("Icon")) {
        // Written on every call, so the clock returns after a won hunt has shown its ticket.
        icon->get<Image>()->sprite = std::string(timeIcon);
    }
    showReward.CompleteDamage->setText(sumText("ENEMYDMG", damage));
    showReward.AllyDamageDamage->setText(sumText("ALLYDMG", allyDamage));
    showReward.AllyEXP->setText(sumText("EXP", experience));
}

void ContentManager::ResultWave(float Time, int Damage, int AllyDamage, int EXP, bool Change, bool Lose) {
    hub().WavIng = false;
    hub().MusicStart("WaveIdle");
    hub().WaveButtonText->setText(term("WAVE START"));
    beginResult(Content::Wave, Lose);
    showSums(timeText(Time), Damage, AllyDamage, earnedExperience(EXP, Lose));

    // Change is tested before Lose: a Wave that was only left gets no countdown, no WaveReset and
    // no advance. The label that otherwise counts down carries a fixed text here.
    if (Change) {
        LoseWindow->setActive(false);
        DepartureWindow->setActive(true);
        hub().getUiFx("Defeat");
        showReward.NextDungeon->object().setActive(true);
        showReward.NextDungeon->setText(term("BEFORRESULT"));
    } else if (Lose) {
        offerNextWave("Defeat");
        hub().WaveReset();
    } else {
        offerNextWave("WaveVictory");
        advanceWave();
    }
    hub().Portal->setActive(true);
    hub().networkManager->ETCSave();
}

// The routine is kept in NextHandler so that Check, NextCancel and the next beginResult can stop
// it.
void ContentManager::offerNextWave(std::string_view sound) {
    hub().getUiFx(sound);
    if (Checks) restart(NextHandler, TimeWork());
}

void ContentManager::ResultStage(float Time, int Damage, int AllyDamage, int EXP, bool Lose) {
    beginResult(Content::Infinity, Lose);
    showSums(timeText(Time), Damage, AllyDamage, earnedExperience(EXP, Lose));
    hub().getUiFx(Lose ? "Defeat" : "InfinityVictory");
    if (Lose) {
        // beginResult must have run by now, as saveResource holds the amounts after the cut: 100
        // GOLD is put back as 50.
        hub().ChangeContent(Content::Wave);
        // The switch drops pending rewards, but these are shown and still to be credited.
        hub().DamageCanvas->GetSaveReward() = saveResource;
    } else {
        advanceStage();
    }
    hub().networkManager->ETCSave();
}

void ContentManager::ResultHunt(int Damage, int AllyDamage, int EXP, bool Lose) {
    beginResult(Content::Hunt, Lose);
    hub().getUiFx(Lose ? "Defeat" : "DungeonVictory");
    if (Lose) {
        // Its own figures, not those that the last window showed.
        showSums(timeText(hub().playerInfo->ContentTime), Damage, AllyDamage, earnedExperience(EXP, true));
    } else {
        // The ticket is taken on a win, not on entering or losing. Decrementing before the
        // conversion makes the label show what is left, so 3 becomes 2, and ContentSave then
        // stores that count.
        hub().HuntSige_TEXT->setText(std::to_string(--hub().dayilContent.Hunt));
        hub().networkManager->ContentSave();
        showSums(term("TICKET") + "\n", Damage, AllyDamage, EXP, "ticket_hunt");
    }
    hub().ChnageQuality(0);
    hub().networkManager->ETCSave();
}

// Passing forfeitsAll keeps the amounts uncut and tints every shown reward.
void ContentManager::ResultHuntFall(int Damage, int AllyDamage, int EXP) {
    beginResult(Content::Hunt, true, true);
    // Comes after beginResult, which writes the general text for a lost run into the same label.
    LoseText->setText(term("Result.FellInHunt"));
    hub().getUiFx("Defeat");
    showSums(timeText(hub().playerInfo->ContentTime), Damage, AllyDamage, earnedExperience(EXP, true));
}

void ContentManager::ResultPvP(int Kind, bool Lose) {
    hub().ChangeOrigiNal();
    PvPWindow.Window->setActive(true);
    PvPWindow.Title->setText(term(Lose ? "Defeat" : "Victory"));

    PvpPrize prize{};
    // A number outside Content_PVP leaves the prize at zero: no rating changes and the window
    // shows 0 honor.
    if (const std::optional<Content_PVP> kind = enumFromNumber<Content_PVP>(Kind)) {
        prize = prizeOf(*kind, Lose);
        raiseRating(*kind, prize.rating);
    }
    UIManager& lobby = *hub().uIManager;
    if (const itemETCinfo* honor = lobby.eTCDatabase->GetByID("Honor")) lobby.ETC_ItemAdd(*honor, prize.honor);
    PvPWindow.Number->setText(fmt::format("{} : {}", term("Honor"), prize.honor));
    hub().networkManager->ETCSave();
}

// Switching off also cancels a running countdown. Switching on starts none for the result already
// shown; it takes effect with the next finished wave.
void ContentManager::Check() {
    Checks = !CheckBox->activeSelf();
    CheckBox->setActive(Checks);
    localSave().save("AutoCheck", Checks);
    if (!Checks) NextCancel();
}

// Does nothing unless a countdown runs, because the same label may be holding the text of a Wave
// that was left, which must stay visible.
void ContentManager::NextCancel() {
    if (!isRunning(NextHandler)) return;
    stop(NextHandler);
    showReward.NextDungeon->object().setActive(false);
}

// Adds up frame times until ten seconds have passed, rewriting the label each frame. It leaves the
// label visible at the end; beginResult hides it for the next result.
Routine ContentManager::countDown() {
    const std::string unit = term("S_SECOND");
    showReward.NextDungeon->object().setActive(true);
    for (float elapsed = 0; elapsed < kCountdownSeconds;) {
        elapsed += Time::deltaTime();
        showReward.NextDungeon->setText(formatFixed(kCountdownSeconds - elapsed, 0) + unit);
        co_await nextFrame();
    }
}

Routine ContentManager::TimeWork() {
    co_await countDown();
    hub().NextContent();
}

// CurrentContent turns to Wave before the count, so whatever reads it, such as ContentFilter,
// already sees the Wave during these ten seconds. The actual switch comes only afterwards.
Routine ContentManager::LoseTime() {
    hub().CurrentContent = Content::Wave;
    co_await countDown();
    hub().ChangeContent(Content::Wave);
}

}  // namespace hw
