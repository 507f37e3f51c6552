#include <algorithm>

#include "arena/defence_pvp.hpp"
#include "backend/inapp_manager.hpp"
#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/icon_menu.hpp"
#include "core/item_info.hpp"
#include "defence/ally_boss.hpp"
#include "defence/defence_ui_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/refusals.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_3d_character.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace hw {
namespace {

constexpr int kOpeningsPerCleanUp = 31;
constexpr int kPowerLeaderboard = 3;

void hideAll(std::initializer_list<Ref<Object>> objects) {
    for (const Ref<Object>& object : objects) object->setActive(false);
}

}  // namespace

const MenuWindow* Gamemanger::findMenuWindow(std::string_view name) const {
    const auto found = std::ranges::find(menuWindows, name, &MenuWindow::name);
    return found == menuWindows.end() ? nullptr : &*found;
}

std::string Gamemanger::whyNoKingdom() const {
    return WavIng ? term("Lobby.BetweenWaves") : std::string();
}

void Gamemanger::OpenWindow(const std::string& name) {
    if (++WindowClickNum >= kOpeningsPerCleanUp) {
        Systemtheorem();
        WindowClickNum = 0;
    }
    getUiFx("WINDOW");

    if (const MenuWindow* entry = findMenuWindow(name)) {
        if (entry->window->activeSelf()) return closeWindow(*entry);
        if (name == "Kingdom" && refuses(whyNoKingdom())) return;
        showWindow(*entry);
    } else {
        Log::error("no menu window is named \"{}\"", name);
    }
    MenuButtonWindow->setActive(false);
    MenuOpen = false;
}

// Most windows only show themselves; these few also fill or ask for what they show.
void Gamemanger::showWindow(const MenuWindow& entry) {
    FalseActiveWindow();
    // The notice of what a level opened lies over the windows; once the player turns to one, it has been read.
    networkManager->Inapps->LevelAramWindow->setActive(false);
    CanvasBackGround->setActive(true);
    entry.window->setActive(true);

    const std::string& name = entry.name;
    if (name == "Inventory") return prepareInventory();
    if (name == "Skills") {
        IconShow();
        uIManager->ShowDetailSpell(-1);
        return uIManager->PlayerSelectSkill();
    }
    if (name == "Online") {
        networkManager->OnlineRequest("ARENA");
        return IconShow();
    }
    if (name == "Kingdom") {
        // Selecting the first tab afresh refills its page.
        if (!UITABS[0]->isOn()) return;
        UITABS[0]->setOnSilently(false);
        return UITABS[0]->setOn(true);
    }
    if (name == "Hunts") return HuntSige_TEXT->setText(std::to_string(dayilContent.Hunt));
    if (name == "Mail") return networkManager->getMail();
    if (name == "Shop") {
        networkManager->Inapps->InitInapp();
        return IconShow();
    }
    if (name == "Ranking") return prepareRanking();
}

void Gamemanger::prepareInventory() {
    Detail = true;
    uIManager->previewHero();
    uIManager->GoodsSettings();
    IconShow();
    CharacterStatWindow->setActive(true);
}

void Gamemanger::prepareRanking() {
    if (playerInfo->PowerSum != playerInfo->PrePowerSum) {
        networkManager->Inapps->GameServiceRank(kPowerLeaderboard, playerInfo->PowerSum);
        networkManager->PowerUp(playerInfo->PowerSum);
    }
    networkManager->getPowerRank();
}

void Gamemanger::closeWindow(const MenuWindow& entry) {
    if (entry.name == "Inventory") hideInventoryPanels();
    if (entry.name == "Kingdom") defenceUIManager->WindowClose();
    if (entry.name == "Coupons") uIManager->CleanCoupon();
    hideAll({entry.window, CanvasBackGround});
}

void Gamemanger::hideInventoryPanels() {
    hideAll({CharacterStatWindow, networkManager->uI3DCharacter->object(), uIManager->ItemDetail,
             uIManager->CompareDetail, uIManager->costumeManager->costumeWindow.OBJ,
             uIManager->costumeManager->relicsWindow.OBJ});
    Detail = false;
}

void Gamemanger::closeShownWindows() {
    for (const MenuWindow& entry : menuWindows) {
        if (entry.window->activeSelf()) closeWindow(entry);
    }
    FalseActiveWindow();
}

/// The term that tells what leaving the content does to its fight.
std::string_view Gamemanger::leavingTerm() const {
    // A match left is recorded for nobody; only an arena has spent its ticket at the start.
    if (CurrentContent == Content::PVP) return PVPNAME == "ARENA" ? "Leave.Duel" : "Leave.Arena";
    // A won hunt is kept whatever follows, so only a fight still under way is lost by leaving.
    return huntIsWon_ ? "Leave.Won" : "Leave.Question";
}

void Gamemanger::askToLeave() {
    LeaveWindow->findDescendant("Message")->get<Text>()->setTerm(std::string(leavingTerm()));
    LeaveWindow->setActive(true);
}

void Gamemanger::FalseActiveWindow() {
    hideAll({ChatWindow, contentManager->PartyObject});
    for (const MenuWindow& entry : menuWindows) {
        if (entry.closedByOthers) entry.window->setActive(false);
    }
    CanvasBackGround->setActive(false);
    hideInventoryPanels();
}

// The side menu and the hero's menu fold out below the top right buttons, where each would cover the other's
// tiles, so opening one folds the other away.
void Gamemanger::MenuOn() {
    MenuOpen = !MenuOpen;
    MenuButtonWindow->setActive(MenuOpen);
    if (const Ref<IconMenu> icons = ImportMenu ? ImportMenu->get<IconMenu>() : nullptr;
        MenuOpen && icons && icons->isOpen())
        IconShow();
}

void Gamemanger::IconShow() {
    const Ref<IconMenu> menu = ImportMenu->get<IconMenu>();
    if (!menu->isOpen() && MenuOpen) MenuOn();
    if (menu->isOpen()) {
        if (CurrentContent == Content::Wave) TimesIcon->setActive(true);
        menu->Close();
    } else {
        TimesIcon->setActive(false);
        menu->Open();
    }
}

void Gamemanger::DefenceManagerWindow(int Num) {
    if (WarCenterWindow->activeSelf()) return WarCenterWindow->setActive(false);
    FalseActiveWindow();
    WarCenterWindow->setActive(true);
    UITABS[Num]->setOn(true);
}

void Gamemanger::TargetOn() {
    playerInfo->ButtonTarget();
}

void Gamemanger::Postion() {
    playerInfo->PotionPlay();
}

void Gamemanger::useBossSkill(int slot) {
    if (allyBosses[slot]) allyBosses[slot]->SkillActive();
}

void Gamemanger::MonsterskillButton(int Number, bool Active) {
    MonsterSkill_BTN[Number]->setActive(Active);
}

void Gamemanger::UnitSpwan(int Number) {
    if (defencePVP) defencePVP->Swpan(Number);
}

void Gamemanger::UnitToGo(bool GO) {
    if (defencePVP) defencePVP->GoTOAttack(GO);
}

}  // namespace hw
