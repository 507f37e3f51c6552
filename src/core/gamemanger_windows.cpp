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

Ref<Object> Gamemanger::mainWindow(MainWindow which) const {
    const std::array windows{InventoryWindow, SkillWindow,  ArcheveWindow, OnlineWindow, WarCenterWindow,
                             SettingWindow,   HunterWindow, MailWindow,    RewardWindow, ShopWindow,
                             RankWindow,      NoticeWindow, CouponWindow};
    return windows.at(static_cast<std::size_t>(which));
}

std::string Gamemanger::whyNoKingdom() const {
    return WavIng ? term("Lobby.BetweenWaves") : std::string();
}

void Gamemanger::OpenWindow(int num) {
    if (++WindowClickNum >= kOpeningsPerCleanUp) {
        Systemtheorem();
        WindowClickNum = 0;
    }
    getUiFx("WINDOW");

    if (const std::optional<MainWindow> which = enumFromNumber<MainWindow>(num)) {
        if (mainWindow(*which)->activeSelf()) return closeWindow(*which);
        if (which == MainWindow::Kingdom && refuses(whyNoKingdom())) return;
        showWindow(*which);
    }
    MenuButtonWindow->setActive(false);
    MenuOpen = false;
}

void Gamemanger::showWindow(MainWindow which) {
    FalseActiveWindow();
    // The notice of what a level opened lies over the windows; once the player turns to one, it has been read.
    networkManager->Inapps->LevelAramWindow->setActive(false);
    CanvasBackGround->setActive(true);
    mainWindow(which)->setActive(true);

    switch (which) {
        case MainWindow::Inventory: return prepareInventory();
        case MainWindow::Skills:
            IconShow();
            uIManager->ShowDetailSpell(-1);
            return uIManager->PlayerSelectSkill();
        case MainWindow::Online: networkManager->OnlineRequest("ARENA"); return IconShow();
        case MainWindow::Kingdom:
            // Selecting the first tab afresh refills its page.
            if (!UITABS[0]->isOn()) return;
            UITABS[0]->setOnSilently(false);
            return UITABS[0]->setOn(true);
        case MainWindow::Hunts: return HuntSige_TEXT->setText(std::to_string(dayilContent.Hunt));
        case MainWindow::Mail: return networkManager->getMail();
        case MainWindow::Shop: networkManager->Inapps->InitInapp(); return IconShow();
        case MainWindow::Ranking: return prepareRanking();
        default: return;
    }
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

void Gamemanger::closeWindow(MainWindow which) {
    if (which == MainWindow::Inventory) hideInventoryPanels();
    if (which == MainWindow::Kingdom) defenceUIManager->WindowClose();
    if (which == MainWindow::Coupons) uIManager->CleanCoupon();
    hideAll({mainWindow(which), CanvasBackGround});
}

void Gamemanger::hideInventoryPanels() {
    hideAll({CharacterStatWindow, networkManager->uI3DCharacter->object(), uIManager->ItemDetail,
             uIManager->CompareDetail, uIManager->costumeManager->costumeWindow.OBJ,
             uIManager->costumeManager->relicsWindow.OBJ});
    Detail = false;
}

void Gamemanger::closeShownWindows() {
    for (int number = 0; number < enumCount<MainWindow>(); ++number) {
        const auto which = static_cast<MainWindow>(number);
        if (mainWindow(which)->activeSelf()) closeWindow(which);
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
    hideAll({ChatWindow, WarCenterWindow, HunterWindow, SettingWindow, ShopWindow, contentManager->PartyObject,
             OnlineWindow, ArcheveWindow, RankWindow, SkillWindow, InventoryWindow, RewardWindow, CanvasBackGround});
    hideInventoryPanels();
}

void Gamemanger::MenuOn() {
    MenuOpen = !MenuOpen;
    MenuButtonWindow->setActive(MenuOpen);
}

void Gamemanger::IconShow() {
    const Ref<IconMenu> menu = ImportMenu->get<IconMenu>();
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
