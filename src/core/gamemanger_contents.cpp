/*
 * Moves the game from one content to another and controls the speed of its time. Each switch ends
 * in ChangeContent(Content), which clears the shared HUD and hands over to one enter method; most
 * of these first run GeneralResetValue to tear down whatever ran before, then set time, light and
 * controls and load a scene. The version that takes a name also ends the current run as abandoned.
 * CurrentContent ties the steps together, so it must be set before leaveWaveField and
 * SceneLoadingComplete read it.
 */
#include "arena/infinity_room.hpp"
#include "backend/inapp_manager.hpp"
#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "core/partal.hpp"
#include "core/scene_managers.hpp"
#include "core/show_damage.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/visuals/sky.hpp"
#include "raid/network_hunt.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_contorll.hpp"
#include "realtime/realtime_pvp.hpp"
#include "town/scrable.hpp"

namespace hw {
namespace {

// Twelve times as coarse as the step used outside the Wave (0.3 / 0.025).
constexpr float kWavePhysicsStep = 0.3f;
constexpr float kPhysicsStep = 0.025f;
constexpr float kPlainLight = 1;
constexpr float kBrightLight = 1.25f;
constexpr int kHuntRevivals = 2;

// Indices of the children of Basock, so the order here must match their order in the scene.
enum SpeedControlChild { kNormalSpeedIcon, kDoubleSpeedIcon, kDoubleSpeedOffer };
constexpr int kMovePanelText = 2;

}  // namespace

void Gamemanger::ChangeContent(Content content) {
    contentManager->NextCancel();
    networkManager->realtimeArena->BossGage->setFill(0);
    for (const Ref<Object>& button : MonsterSkill_BTN) button->setActive(false);
    Portal->setActive(content == Content::Wave);
    SceneMoveUI->setActive(false);

    switch (content) {
        case Content::Wave: enterWave(); break;
        case Content::Infinity: enterInfinity(); break;
        case Content::Hunt: enterHunt(); break;
        case Content::Raid: enterRaid(); break;
        case Content::PVP: enterPvp(); break;
        case Content::StoryMode: enterTown(); break;
    }
    // Closed explicitly, so it goes whether or not FalseActiveWindow covers it.
    HunterWindow->setActive(false);
}

void Gamemanger::enterWave() {
    GeneralResetValue(Content::Wave);
    fPSDisplay->showMap(WaveMaps);
    MiniMap->setActive(true);
    InfinityMisson.Window->setActive(false);
    UnitSpwanButton->setActive(false);
    EnemyCastle.CastleOBJ->setActive(false);

    Time::setFixedStep(kWavePhysicsStep);
    setTime(kWaveSpeed);
    showSpeedIcon(false);
    AutoMode = true;
    showModeIcon(*AUTOBUTTON);
    // The first time, the lobby starts the music when it has loaded.
    if (FirstScen) MusicStart("WaveIdle");
    // Set after the test, or the first entry would start the music too.
    FirstScen = true;

    GameLight->intensity = kPlainLight;
    showBossGauge(false);
    enemyManager->Buildshow();
    showWaveHud(true);
    AUTOBUTTON->setActive(true);
    JoysticObject->setActive(false);
    AllyCastle.Ca_Back->setFill(1);
    AllyCastle.Ca_Bar->setFill(1);
    // No wave begins here; SceneLoadingComplete starts it once the scene is ready.
    sceneManagers->LoadScene("WaveScene");
}

void Gamemanger::enterInfinity() {
    GeneralResetValue(Content::Infinity);
    leaveWaveField();
    MusicStart("Infinity");
    showBossGauge(false);
    playByHand("Infinity", kPlainLight);
}

void Gamemanger::enterHunt() {
    GeneralResetValue(Content::Hunt);
    leaveWaveField();
    // Set again on each entry, so revivals used in an earlier hunt do not count against this one.
    playerInfo->RemaindLift = kHuntRevivals;
    // A party member has been told only the level's number.
    contentManager->applyLootRule();
    showBossGauge(true);
    playByHand("HuntScene", kBrightLight);
}

void Gamemanger::enterRaid() {
    GeneralResetValue(Content::Raid);
    leaveWaveField();
}

void Gamemanger::enterPvp() {
    // No teardown: it would close the connection of a duel that has just been found.
    CurrentContent = Content::PVP;
    heroIsScaled_ = false;
    // GeneralResetValue closes the windows for the other contents; as it is not called here, this
    // has to.
    FalseActiveWindow();
    leaveWaveField();
    playByHand("AUTOPVP", kBrightLight);
}

void Gamemanger::enterTown() {
    GeneralResetValue(Content::StoryMode);
    leaveWaveField();
    playByHand("StoryMode", kBrightLight);
}

void Gamemanger::leaveWaveField() {
    // Both panels depend on the content being entered, not the one being left: a hunt keeps the
    // minimap, and Infinity shows its mission window.
    MiniMap->setActive(CurrentContent == Content::Hunt);
    InfinityMisson.Window->setActive(CurrentContent == Content::Infinity);
    Time::setFixedStep(kPhysicsStep);
    // Without this, a doubled speed chosen in the Wave would carry over into the next content.
    setTime(1);
    HPBarFalse();
    enemyManager->BuildHide();
    showWaveHud(false);
}

void Gamemanger::playByHand(const std::string& scene, float lightIntensity) {
    GameLight->intensity = lightIntensity;
    // The stick takes the place of the auto button; AutoMode itself is not changed here.
    AUTOBUTTON->setActive(false);
    JoysticObject->setActive(true);
    sceneManagers->LoadScene(scene);
}

void Gamemanger::showWaveHud(bool shown) {
    for (const Ref<Object>& part : {StartButton, DefenceCastle, TimesIcon}) part->setActive(shown);
}

void Gamemanger::showBossGauge(bool shown) {
    // The gauge's parent is switched, so whatever else sits under it appears and disappears with
    // the fill.
    networkManager->realtimeArena->BossGage->object().parent()->setActive(shown);
}

void Gamemanger::ChangeContent(const std::string& name) {
    if (name == enumName(CurrentContent)) return toast("현재 컨텐츠 입니다.");

    // Must come before the switch, which overwrites CurrentContent and, through GeneralResetValue,
    // zeroes the ContentTime that the save needs. The name has to be "Wave" or "StoryMode", since
    // the run is ended before it is looked at.
    abandonContent();
    if (name == "Wave") ChangeContent(Content::Wave);
    if (name == "StoryMode") ChangeContent(Content::StoryMode);
    playerInfo->MoveStop();
    refillHero();
}

void Gamemanger::goHome() {
    // The test avoids the "current content" toast when the hero is already in the Wave.
    if (CurrentContent != Content::Wave) ChangeContent("Wave");
    PlayerBackButton();
}

void Gamemanger::abandonContent() {
    switch (CurrentContent) {
        case Content::Infinity: return StageSaveComplete(playerInfo->ContentTime, true);
        // The flags say that the Wave is left for another content, counts as lost, and that no
        // wave was being fought.
        case Content::Wave: return WaveSaveComplete(playerInfo->ContentTime, true, true, false);
        case Content::PVP: return ChangeOrigiNal();
        // Hunt, Raid and the town all end here, as a lost hunt.
        default: return HuntSaveComplete(true);
    }
}

void Gamemanger::refillHero() {
    playerInfo->playerDetail.HPVALUE = toInt(playerInfo->OriginalHP);
    playerInfo->playerDetail.MPVALUE = playerInfo->OriginalMP;
}

void Gamemanger::GeneralResetValue(Content content) {
    CurrentContent = content;
    huntIsWon_ = false;
    playerInfo->ContentTime = 0;  // the time of a run, not of the visit before it
    const Ref<RealtimeArena> arena = networkManager->realtimeArena;
    arena->UIPlayerReset();
    // The teardown is not chosen by the content being left: all of it runs on each reset, so every
    // call must cope with having nothing to clear. The match, room and hunt pointers are tested
    // because they may be null.
    realtimeContorll->ReatlimeDisconnect();
    enemyManager->WaveDestroy();
    arena->DisConnectReal();
    if (pvpScript && arena->Pvp_controll) arena->Pvp_controll->destroyPVP();
    if (infinityRoom) infinityRoom->UnitDestory();
    if (networkHunt) networkHunt->EnemyDestory();
    DamageCanvas->ResetReward();
    FalseActiveWindow();
}

void Gamemanger::HPBarFalse() {
    AllyCastle.CastleOBJ->setActive(false);
    EnemyCastle.CastleOBJ->setActive(false);
}

void Gamemanger::SceneLoadingComplete() {
    if (CurrentContent == Content::Wave) enemyManager->StartWave();
    CameraChange();
}

void Gamemanger::setTime(float Times) {
    TimeScaleValue = Times;
    Time::setScale(Times);
}

void Gamemanger::ChangeTime() {
    // The exact float comparison works because setTime stores the constant unchanged. Any other
    // speed, including 1, goes to double; double goes back to kWaveSpeed.
    const bool doubled = TimeScaleValue != kDoubleSpeed;
    setTime(doubled ? kDoubleSpeed : kWaveSpeed);
    showSpeedIcon(doubled);
}

void Gamemanger::showSpeedIcon(bool doubled) {
    Basock->child(kNormalSpeedIcon)->setActive(!doubled);
    Basock->child(kDoubleSpeedIcon)->setActive(doubled);
}

void Gamemanger::setTimeScale(Ref<Object> control) {
    // The control passed in decides the meaning: Basock itself only opens the offer, while any
    // other control toggles the speed if it is granted, or else calls TwoShowAD and closes the
    // offer.
    if (control == Basock) return Basock->child(kDoubleSpeedOffer)->setActive(true);
    if (networkManager->TwowiseTime) return ChangeTime();
    networkManager->Inapps->TwoShowAD();
    Basock->child(kDoubleSpeedOffer)->setActive(false);
}

void Gamemanger::pressSpeedControl() {
    // Once double speed is granted, the offer is passed merely as a control other than Basock, so
    // that setTimeScale gets past its first test and reaches ChangeTime.
    setTimeScale(networkManager->TwowiseTime ? Basock->child(kDoubleSpeedOffer) : Basock);
}

void Gamemanger::SeneceMove(Ref<Partal> partal) {
    // Remembered for MoveChangePos, which acts on the portal once the move is confirmed.
    CurrentPotal = partal;
    SceneMoveUI->child(kMovePanelText)->get<Text>()->setText(term("MovePortalPos") + term(partal->Name));
    SceneMoveUI->setActive(true);
}

void Gamemanger::MoveChangePos() {
    if (!CurrentPotal) return;
    // Such a portal's Name serves both as the term shown in the panel and as the content to enter,
    // so it must be a name that ChangeContent knows. Other portals move the hero through their
    // scrable, if they have one.
    if (CurrentPotal->SeneceMove) {
        ChangeContent(CurrentPotal->Name);
    } else if (CurrentPotal->scrable) {
        CurrentPotal->scrable->MovetoPlayer();
    }
}

}  // namespace hw
