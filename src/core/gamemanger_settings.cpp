/*
 * Applies the player's choice of difficulty, screen orientation and frame rate. ChnageQuality only
 * proposes a difficulty, holding its number in TempCurrentQuality while the window asks;
 * Qualitychange then commits it through confirmDifficulty, and cancelDifficulty returns to the
 * current one. The methods that grey a button or setting use the same reasons as those that refuse
 * the action, so the label and the refusal agree.
 */
#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/content_manager.hpp"
#include "core/difficulty.hpp"
#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/visuals/frame_rate_manager.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {
namespace {

constexpr Color kUnchosenDifficulty{0, 0, 0, 1};
/// The slow pictures of a turning screen say nothing about the machine.
constexpr float kScreenTurnSeconds = 1.5f;

}  // namespace

std::string Gamemanger::whyNoDifficulty(int num) const {
    if (std::string why = whyNotAtRest(); !why.empty()) return why;
    // A number outside the table is judged by the first entry, which keeps the index within
    // bounds.
    const int level = kDifficulties[isDifficulty(num) ? num : 0].levelGate;
    return playerInfo->Level >= level ? std::string() : fmt::format(fmt::runtime(term("Lobby.NeedsLevel")), level);
}

void Gamemanger::showDifficulties() {
    // Stops at the shorter of the two lists, so a missing button or table entry is never indexed.
    for (int i = 0; i < std::min<int>(QualityImage.count(), kDifficulties.size()); ++i) {
        const std::string why = whyNoDifficulty(i);
        QualityImage[i]->get<Button>()->interactable = why.empty();
        const std::string name = term(kDifficulties[i].nameTerm);
        QualityImage[i]->object().find("Label")->get<Text>()->setText(why.empty() ? name : name + "\n" + why);
    }
}

void Gamemanger::ChnageQuality(int num) {
    // A hunt's result calls this away from the wall, where it only says so; a button there is greyed.
    if (CurrentContent != Content::Wave) return toast("NOQUALITY");
    if (refuses(whyNoDifficulty(num))) return;
    const Difficulty& difficulty = kDifficulties[isDifficulty(num) ? num : 0];
    QualityWindow.Nando->setText(term(difficulty.nameTerm));

    // A press while the window is open closes it and drops the proposal; the new number isn't
    // taken up until the next press.
    if (QualityWindow.Windows->activeSelf()) {
        cancelDifficulty();
    } else {
        QualityWindow.Windows->setActive(true);
        TempCurrentQuality = num;
        QualityWindow.Context->setText(ReturnQuality(num));
    }
    if (leadsParty()) partyClass->ConfirmLevel(difficulty.levelGate);
}

void Gamemanger::cancelDifficulty() {
    QualityWindow.Windows->setActive(false);
    TempCurrentQuality = toInt(CurrentQuality);
}

bool Gamemanger::leadsParty() const {
    // A party carries the ID of its leader, so the player leads when that ID is their own.
    return partyClass->PartyManager.Parting && partyClass->PartyManager.PartyId == networkManager->pushMessage->ID;
}

std::string Gamemanger::ReturnQuality(int num) {
    if (!isDifficulty(num)) return {};
    AddGold = kDifficulties[num].goldFactor;
    return term(kDifficulties[num].levelTerm);
}

void Gamemanger::Qualitychange() {
    QualityWindow.Windows->setActive(false);
    confirmDifficulty(TempCurrentQuality);
}

void Gamemanger::PartyQualityChanage(int number) {
    confirmDifficulty(number);
}

// Both the player's own choice and the party's end here, and an unknown number changes nothing.
// CurrentQuality is set before the tables are rebuilt, and every image is darkened before the
// chosen one is coloured, so only one stands out.
void Gamemanger::confirmDifficulty(int number) {
    if (!isDifficulty(number)) return;
    CurrentQuality = static_cast<UIItemQuality>(number);
    for (const Ref<Image>& image : QualityImage) image->color = kUnchosenDifficulty;
    QualityImage[number]->color = itemColor(CurrentQuality);
    contentManager->SettingTable();
    contentManager->HuntInfosSetting();
}

std::string Gamemanger::whyNoTurning() const {
    return CurrentContent == Content::PVP ? term("PVP 컨텐츠에서는 가로/세로를 변경할 수 없습니다.") : std::string();
}

/// The Portrait setting is greyed during a match, its label saying why, and lit again elsewhere.
void Gamemanger::showTurning() {
    // Nothing is updated while the window is hidden, so this has to run once it is showing.
    if (!SettingWindow || !SettingWindow->activeInTree()) return;
    const Ref<Object> row = SettingWindow->findDescendant("Portrait");
    if (!row) return;
    const std::string why = whyNoTurning();
    row->get<hw::Toggle>()->interactable = why.empty();
    Text& label = *row->find("Label")->get<Text>();
    if (why.empty()) {
        label.setTerm("Settings.Portrait");
    } else {
        label.setText(why);
    }
}

void Gamemanger::ResolutionSetting(Ref<hw::Toggle> toggle) {
    if (refuses(whyNoTurning())) return;

    // Switched off before the turn, so that the slow frames aren't measured;
    // resumeFrameRateManager switches it on again after 1.5 seconds.
    world().system<FrameRateManager>().enabled = false;
    // True means upright. It must be set before CameraChange, which reads it, and whyNoChallenge
    // refuses arena fights while it holds.
    Toggle = toggle->isOn();
    screen().setOrientation(Toggle ? Orientation::Portrait : Orientation::Landscape);
    // Upright, the hero stands lower than it would reach, with its title under the gold and the gems, and the bag
    // lower too, under the hero.
    Rect::of(*InventoryWindow).setAnchoredPosition(Toggle ? Vec2{-12, -350} : Vec2{310, -40});
    Rect::of(*CharacterStatWindow).setAnchoredPosition(Toggle ? Vec2{0, 240} : Vec2{-295, -45});
    uIManager->ResolutionSetting(Toggle);
    CameraChange();
    restart(Resolution, resumeFrameRateManager());
}

Routine Gamemanger::resumeFrameRateManager() {
    co_await seconds(kScreenTurnSeconds);
    world().system<FrameRateManager>().enabled = true;
}

void Gamemanger::JoysticOFF_ON(Ref<hw::Toggle> toggle) {
    const int rate = toggle->isOn() ? 60 : 30;
    world().system<FrameRateManager>().setTargetRate(rate);
    // The rate itself is saved, 60 or 30, not the state of the toggle. This "Quality" has nothing
    // to do with the difficulty.
    localSave().save("Quality", rate);
}

// The view depends on the content, the orientation and the automatic mode together, so a change to
// one of them needs this call afterwards, as in AutoModeS and ResolutionSetting.
void Gamemanger::CameraChange() {
    fPSDisplay->GaroCamsChange(CurrentContent, Toggle, AutoMode);
}

}  // namespace hw
