/*
 * Starts the contents of the game, puts the hero in place and books the results. InfiniTyTop and
 * ArenaPVP_Start first ask a method for a reason against entering, where an empty string means
 * yes, and then call ChangeContent. The AutoStart and Autostart overloads take the script, room or
 * map that was entered and prepare its fight. At the end of a wave, stage or hunt, the totals in
 * DamageCanvas and SumEXP go to contentManager before ResetResource is called, so that order must
 * stay.
 */
#include <fmt/format.h>

#include "arena/infinity_room.hpp"
#include "arena/party_class.hpp"
#include "arena/pvp_script.hpp"
#include "backend/network_manager.hpp"
#include "core/arena_levels.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_kingdom.hpp"
#include "realtime/realtime_scrable.hpp"
#include "town/scrable.hpp"
#include "town/story_scene.hpp"

namespace hw {
namespace {

constexpr int kInfinityLevel = 10;
constexpr int kMostStepsBack = 3;
constexpr float kPvpDamageShare = 0.3f;
constexpr float kPvpHealthShare = 0.7f;

// The values are positions among the mode button's children, so they must follow the order in
// which the button holds its icons.
enum ModeButtonChild { kManualIcon, kAutomaticIcon };

std::optional<Content_PVP> pvpKindNamed(std::string_view name) {
    if (name == "ARENA") return Content_PVP::HANDPVP;
    if (name == "AUTO") return Content_PVP::AUTOPVP;
    if (name == "DEFENCE") return Content_PVP::DEFENCEPVP;
    return std::nullopt;
}

}  // namespace

// Only the first reason that applies is returned, so the order decides what the player reads: at
// level 9 with a wave running, the answer is the level notice with 10 filled in.
std::string Gamemanger::whyNoInfinity() const {
    if (playerInfo->Level < kInfinityLevel) return fmt::format(fmt::runtime(term("Lobby.NeedsLevel")), kInfinityLevel);
    if (WavIng) return term("Lobby.BetweenWaves");
    if (partyClass->PartyManager.Parting) return term("Duel.InParty");
    if (networkManager->realtimeArena->ArenaMatching) return term("Hud.InQueue");
    if (CurrentContent != Content::Wave) return term("Lobby.AtHomeOnly");
    return {};
}

void Gamemanger::InfiniTyTop() {
    if (refuses(whyNoInfinity())) return;
    ChangeContent(Content::Infinity);
}

void Gamemanger::ArenaPVP_Start() {
    if (const std::string why = whyNoChallenge(); !why.empty()) {
        refuseSaying(why);
        return FalseActiveWindow();
    }
    // Kept for the whole match: PvPsaveComplete and leavingTerm read PVPNAME later, when pvp_Kind
    // may already name another arena.
    PVPNAME = networkManager->pvp_Kind;
    if (PVPNAME == "DEFENCE") UnitSpwanButton->setActive(true);
    ChangeContent(Content::PVP);
}

std::string Gamemanger::whyNoChallenge() const {
    if (Toggle) return term("Profile.Landscape");
    if (std::string why = whyNotAtRest(); !why.empty()) return why;
    const ArenaGate gate = arenaGate();
    if (playerInfo->Level < gate.level) return fmt::format(fmt::runtime(term("Profile.OpensAt")), gate.level);
    if (gate.tickets < 1) return term("Profile.NoTickets");
    return {};
}

// A kind other than these two gets ArenaGate's default values, which whyNoChallenge then tests in
// the same way.
Gamemanger::ArenaGate Gamemanger::arenaGate() const {
    if (networkManager->pvp_Kind == "DEFENCE") return {kDefenceArenaLevel, dayilContent.War};
    if (networkManager->pvp_Kind == "AUTO") return {kAutoArenaLevel, dayilContent.Auto};
    return {};
}

void Gamemanger::HandPVP_Start() {
    if (CurrentContent != Content::Wave) return toast("MOVE_WAVE");
    // The opponent is already waiting, so a running wave gives way.
    if (WavIng) WaveReset();
    WavIng = false;
    PVPNAME = "ARENA";
    ChangeContent(Content::PVP);
}

void Gamemanger::AutoStart(Ref<PVPSCRIPT> script) {
    pvpScript = script;
    networkManager->realtimeArena->SendFiveSecond();
}

void Gamemanger::AutoStart(Ref<InfinityRoom> room) {
    infinityRoom = room;
    PlayerPosMove(room->PlayerPos->position());
}

void Gamemanger::Autostart(Ref<NetworkHunt> hunt, Vec3 InitPosition) {
    networkManager->realtimeArena->_Match(contentManager->HuntLevel);
    networkHunt = hunt;
    PlayerPosMove(InitPosition);
}

void Gamemanger::Autostart(Vec3 InitPosition) {
    storyScene = StoryScene::stroty;
    networkManager->realtimeArena->Kingdom_controll = storyScene->get<RealtimeKingdom>();
    // _MatchKingdom takes no argument, so the controller has to be set on realtimeArena first. The
    // Scrable overload keeps the same order.
    networkManager->realtimeArena->_MatchKingdom();
    PlayerPosMove(InitPosition);
}

void Gamemanger::Autostart(Ref<Scrable> scrable, Vec3 InitPosition) {
    networkManager->realtimeArena->Scrable_controll = scrable->get<RealtimeScrable>();
    networkManager->realtimeArena->_MatchScrable();
    PlayerPosMove(InitPosition);
}

// The position is written directly, with the agent switched off beforehand, whereas PVP_PreMove
// leaves the move to the agent's warp. CurrentContent must already be the new content, because it
// chooses between the two modes.
void Gamemanger::PlayerPosMove(Vec3 Pos) {
    playerInfo->agent->setEnabled(false);
    Player->setPosition(Pos);
    if (CurrentContent == Content::Wave) {
        playerInfo->DefenceMode();
    } else {
        playerInfo->PlayMode();
    }
}

void Gamemanger::PVP_PreMove(Vec3 Pos) {
    playerInfo->MoveStop();
    playerInfo->agent->warp(Pos);
}

void Gamemanger::StartPVP() {
    playerInfo->PlayMode();
}

void Gamemanger::AutoModeS(Ref<Object> button) {
    // Flipped first, because the icon, the joystick and CameraChange all read the new value. Going
    // from false to true shows the automatic icon, hides the joystick and calls DefenceMode.
    AutoMode = !AutoMode;
    showModeIcon(*button);
    JoysticObject->setActive(!AutoMode);
    if (AutoMode) {
        playerInfo->DefenceMode();
    } else {
        playerInfo->PlayMode();
    }
    CameraChange();
}

void Gamemanger::showModeIcon(Object& button) const {
    button.child(kManualIcon)->setActive(!AutoMode);
    button.child(kAutomaticIcon)->setActive(AutoMode);
}

void Gamemanger::NextContent() {
    contentManager->NextCancel();
    ResultWindow->setActive(false);
    if (CurrentContent == Content::Infinity) {
        if (infinityRoom) infinityRoom->infinitySetting();
    } else if (CurrentContent == Content::Wave) {
        StartButton->setActive(false);
        enemyManager->SettingWave();
    }
}

void Gamemanger::PlayerBackButton() {
    ResultWindow->setActive(false);
    contentManager->NextCancel();
    if (CurrentContent == Content::Wave) StartButton->setActive(true);
    // Unless ContentLose is set, going back in Infinity means the same as going on, so the room is
    // set up for its next round.
    if (CurrentContent == Content::Infinity && !ContentLose) NextContent();
}

void Gamemanger::WaveReset() {
    enemyManager->WaveReset();
}

void Gamemanger::StageSaveComplete(float Time, bool Change) {
    contentManager->ResultStage(Time, DamageCanvas->SumDamage, DamageCanvas->AllySumDamage, SumEXP, Change);
    DamageCanvas->ResetResource(Change, Content::Infinity);
    ResultWindow->setActive(true);
}

void Gamemanger::WaveSaveComplete(float Time, bool Change, bool Lose, bool Realwave) {
    ResultWindow->setActive(true);
    contentManager->ResultWave(Time, DamageCanvas->SumDamage, DamageCanvas->AllySumDamage, SumEXP, Change, Lose);
    DamageCanvas->ResetResource(Lose, Content::Wave);
    // Only a lost real wave can move the player back; the other results end here.
    if (!Lose || !Realwave) return;

    // There is nothing before the first wave to fall back to.
    const bool stepsBack = enemyManager->CurrentWaveMaxMin < kMostStepsBack && enemyManager->CurrentWave > 1;
    // Starting at wave 5 with CurrentWaveMaxMin at 0, three losses lead to waves 4, 3 and 2. A
    // fourth finds the counter at 3, stays on wave 2 and shows "LoseWave2".
    if (stepsBack) {
        ++enemyManager->CurrentWaveMaxMin;
        --enemyManager->CurrentWave;
        uIManager->WaveText->setText(term("CurrentWave") + std::to_string(enemyManager->CurrentWave));
    }
    contentManager->LoseText->setText(term(stepsBack ? "LoseWave" : "LoseWave2"));
}

void Gamemanger::HuntSaveComplete(bool Change) {
    // A won hunt stays won: leaving it afterwards, or falling on its map, shows no defeat.
    if (Change && huntIsWon_) return;
    // Change is true for a hunt that was lost or left, so its opposite is remembered.
    // HuntFallComplete and leavingTerm rely on this flag.
    huntIsWon_ = !Change;
    ResultWindow->setActive(true);
    contentManager->ResultHunt(DamageCanvas->SumDamage, DamageCanvas->AllySumDamage, SumEXP, Change);
    DamageCanvas->ResetResource(Change, Content::Hunt);
}

void Gamemanger::HuntFallComplete() {
    // After a win the fall books nothing, but the hero still returns to the Wave below.
    if (!huntIsWon_) {
        ResultWindow->setActive(true);
        contentManager->ResultHuntFall(DamageCanvas->SumDamage, DamageCanvas->AllySumDamage, SumEXP);
        // The pickups are dropped, but the experience is the hunt's, at what a lost hunt gives.
        DamageCanvas->ResetReward();
        DamageCanvas->ResetResource(true, Content::Hunt);
    }
    ChangeContent(Content::Wave);
}

void Gamemanger::PvPsaveComplete(bool Lose) {
    // When a match script exists, claimResult decides whether this call may report, and false ends
    // it here. Without a script the result goes on, and a PVPNAME that pvpKindNamed doesn't know
    // reports nothing.
    if (PVPSCRIPT::current && !PVPSCRIPT::current->claimResult()) return;
    if (const std::optional<Content_PVP> kind = pvpKindNamed(PVPNAME)) contentManager->ResultPvP(toInt(*kind), Lose);
}

// Saves the hero's damage and health, then lowers both for a match: damage 1000 becomes 300 and
// health 1005 becomes 703, the fraction being cut. The saved values come from the live fields, so
// this must run on an unscaled hero. The health limit is lowered before refillHero, so that the
// refill works with the new limit.
void Gamemanger::ChaingePVP() {
    heroIsScaled_ = true;
    OriginDamage = playerInfo->OriginDamage;
    OriginHP = toInt(playerInfo->OriginalHP);
    playerInfo->OriginDamage = toInt(static_cast<float>(OriginDamage) * kPvpDamageShare);
    playerInfo->playerDetail.Damage = playerInfo->OriginDamage;
    playerInfo->OriginalHP = std::trunc(static_cast<float>(OriginHP) * kPvpHealthShare);
    refillHero();
    playerInfo->BarHP->setFill(1);
}

void Gamemanger::ChangeOrigiNal() {
    // Without an earlier ChaingePVP there are no saved values to put back, and only the shown
    // stats are refreshed.
    if (heroIsScaled_) {
        playerInfo->OriginDamage = playerInfo->playerDetail.Damage = OriginDamage;
        playerInfo->OriginalHP = static_cast<float>(OriginHP);
        playerInfo->playerDetail.HPVALUE = OriginHP;
    }
    uIManager->PlayerStat();
}

}  // namespace hw
