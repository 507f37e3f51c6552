/*
 * Draws the kingdom's tabs and lists, and holds the helpers that the growth and part windows
 * share. A tab press or a refresh ends in showTab, which picks the content by tab number. canPay
 * and DetailPartResource read requestSouce, so they speak of the price that was stored last.
 * Refusals and class questions go through showDialog into one common window.
 */
#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "defence/deck_ui_manager.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/defenceui_manager2.hpp"
#include "defence/kingdom_window.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace hw {
namespace {

constexpr int kFormationTab = 5;
constexpr int kDeckTab = 6;

}  // namespace

void DefenceUIManager::SelectToggle(int Num) {
    // A toggle that has just gone off draws nothing, so its content cannot replace that of the tab
    // switched on.
    if (hub().UITABS[Num]->isOn()) showTab(Num);
}

void DefenceUIManager::refreshTab() {
    // Tab 0 is the fallback when no toggle is on; if several are on, the last one wins.
    int shown = 0;
    for (int tab = 0; tab < hub().UITABS.count(); ++tab) {
        if (hub().UITABS[tab]->isOn()) shown = tab;
    }
    showTab(shown);
}

void DefenceUIManager::showTab(int tab) {
    if (tab == kFormationTab) {
        RamPartSetting();
        ShowBatchs(0);
    } else if (tab == kDeckTab) {
        buildInfo.BuildInfo->setActive(false);
        hub().deckUI->SettingWallinfo();
        hub().deckUI->PVPsetting();
    } else {
        BuildSetting(tab);
    }
}

void DefenceUIManager::WindowClose() {
    for (const Ref<Object>& window :
         {upgradWindwo.upgradeWindos, LevelUpWindos, ClassUpWindow, changeClass.ChangeWindow, partWindow.Part,
          Purchase.ChangeWindow, TowerDetailWindow, UnitDetailWindow}) {
        window->setActive(false);
    }
    // The class windows belong to DefenceuiManager2, so they are closed through it.
    DefenceuiManager2->hideClassWindows();
}

// Leaves at most one entry visible; a number outside the list hides them all.
void DefenceUIManager::ShowRamprtRequest(int Number) {
    for (int i = 0; i < RampartInfo.count(); ++i) RampartInfo[i]->setActive(i == Number);
}

void DefenceUIManager::fillList(Family family, Object& list) {
    for (int i = 0; i < list.childCount(); ++i) {
        // The place in the list is the kind's number, so the order of the children must match the
        // numbering of the family.
        const DefenceKind kind{family, i};
        const DefenceProgress progress = progressOf(kind);
        KingdomCard& card = *list.child(i)->get<KingdomCard>();
        card.icon->sprite = iconOf(kind);
        card.name->setText(nameOf(kind));
        // A kind that the hero's level has not unlocked is greyed under its lock and the level, in short, at which
        // it comes; the press says it in full.
        list.child(i)->get<Button>()->interactable = whyNotUnlocked(kind).empty();
        // Level 0 means not yet owned. Such a card shows a lock label even when it can be pressed:
        // the gem price for a boss, the hero level for the others.
        if (progress.level > 0) {
            card.showLevel(progress.level, progress.tier);
        } else if (family == Family::Boss) {
            card.showLock(fmt::format("{} : {}", term("GEM"), kBossPrice));
        } else {
            card.showLock(term("Kingdom.HeroLevel") + std::to_string(unlockLevel(kind)));
        }
    }
}

void DefenceUIManager::DetailPartResource(int Number) {
    UIManager& lobby = *hub().uIManager;
    if (const itemETCinfo* row = lobby.eTCDatabase->GetByID(requestSouce.Name[Number])) {
        lobby.costumeManager->ShowETC(*row, requestSouce.Num[Number], false);
    }
}

bool DefenceUIManager::canPay(int entry) const {
    // An exact amount is enough: 100 held pays a price of 100. The entry must exist in
    // requestSouce, as no range is checked.
    return amountHeld(requestSouce.Name[entry]) >= requestSouce.Num[entry];
}

bool DefenceUIManager::checkConnection() {
    if (!gateway().reTurnNetwokrOK()) hub().toast("CHECKNET");
    return gateway().reTurnNetwokrOK();
}

// Shows whether the entry is affordable but blocks nothing; the press has its own check. An id
// without a table row gets an empty sprite name, while its amount and colour are still set.
void DefenceUIManager::showCost(Image& icon, Text& text, const RequestSouce& cost, int entry,
                                const std::string& label) {
    const std::string& id = cost.Name[entry];
    const itemETCinfo* row = hub().uIManager->eTCDatabase->GetByID(id);
    icon.sprite = row ? row->Icon : "";
    text.setText(label + formatThousands(cost.Num[entry]));
    text.color = costColor(amountHeld(id) >= cost.Num[entry]);
}

// Sets the price and the button on each call, because the window is reused and would otherwise
// keep those of the last question under a refusal.
void DefenceUIManager::showDialog(std::string_view termKey, bool withPrice, bool withButton) {
    hub().getUiFx("WINDOW");
    changeClass.ChangeWindow->setActive(true);
    changeClass.Request->setActive(withPrice);
    changeClass.ChangeButton->setActive(withButton);
    changeClass.WarringText->setText(term(termKey));
}

void DefenceUIManager::refuse(std::string_view termKey) {
    showDialog(termKey, false, false);
    hub().getUiFx("FAILED");
}

}  // namespace hw
