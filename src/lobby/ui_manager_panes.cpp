/*
 * Fills and places the two item cards of the lobby: the main card for the item being looked at,
 * and a second one for the item worn in the matching slot. The main card is opened through
 * openMainPane, and the caller then decides whether its buttons are offered. Opened items are
 * remembered in paneItem_ and comparedItem_, from which showWearing works out which buttons may be
 * pressed. A card has to be shown before showWearing runs, because hidden cards are skipped, and
 * moved only after it is shown, because showing it resets its position.
 */
#include <fmt/core.h>

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {
namespace {

// These are positions in a card's `buttons` list, so their order must match the order of that
// list.
enum PaneButton { kWearButton, kReinforceButton };

/// The worn pieces that each bonus line of a set needs.
const List<int> kSetTiers{3, 5, 7};

using ItemAction = void (UIManager::*)(ItemPtr, Ref<SlotItem>);

/// Replaces what the button did for the last item.
void addListener(UIManager& lobby, ItemAction action, ItemPtr item, Ref<SlotItem> slot, Button& button) {
    // The same button serves one item after another. Without this, one press would also act on the
    // items shown earlier.
    button.onClick.clearListeners();
    // The listener holds its own copy of the shared item pointer, so the item stays alive even
    // after it leaves its slot. The lobby is held by reference only.
    button.onClick.listen(&lobby, [&lobby, action, item, slot] { (lobby.*action)(item, slot); });
}

/// Shows or hides the row of the buttons that wear and reinforce; the close button stays. An item that was just
/// gained has no buttons here, so a line in their place tells where they are.
void offerActions(const ITEMDETAIL& pane, bool offered, bool isInBag = false) {
    // The row is reached through the wear button, so that button has to stay a direct child of it.
    Object& row = *pane.buttons[kWearButton]->object().parent();
    row.setActive(offered);
    if (const Ref<Object> hint = row.parent()->find("InBag")) hint->setActive(!offered && isInBag);
}

// Only the value takes the colour of the performance; the name keeps its own.
void showAbility(const ITEMDETAIL& pane, int row, std::string name, std::string value, float performance) {
    pane.Ablity[row]->setText(std::move(name));
    pane.AblityValue[row]->setText(std::move(value));
    pane.AblityValue[row]->color = hub().AbilityColor(performance);
}

// Row 0 holds the main ability and row n holds SECOND[n - 1]. On a card of four rows, an item with
// two secondaries fills rows 1 and 2 and hides row 3; secondaries beyond the last row are not
// shown.
void fillAbilities(const ITEMDETAIL& pane, const UIItemInfo& item) {
    showAbility(pane, 0, UIManager::MainAblityString(item.Main.Main),
                Gamemanger::GetThousandCommaText(shownMainValue(item)), item.Main.ItemPerformance);
    for (int row = 1; row < pane.Ablity.count(); ++row) {
        const bool shown = item.SECOND.hasIndex(row - 1);
        // Set both ways, as the item shown before may have left this row hidden.
        pane.Ablity[row]->object().parent()->setActive(shown);
        if (!shown) continue;
        const SCONDARYAB& ability = item.SECOND[row - 1];
        showAbility(pane, row, UIManager::SecondAblityString(ability.second),
                    "+" + formatFixed(ability.effectiveValue(), 1) + UIManager::SecondValue(ability.second),
                    ability.ItemPerformance);
    }
}

/// Tells before the player presses "MOUNT" that the hero is too young for the item.
void fillWearLevel(Text& text, const UIItemInfo& item) {
    const LevelGate gate = levelGate(item);
    // A gate of 0 means no limit, so the line is hidden instead of showing a zero.
    text.object().setActive(gate.level > 0);
    text.setText(term("REQUEST_LEVEL") + std::to_string(gate.level));
    // Reaching the level exactly is enough: a gate of 20 is "bad" at level 19 and "muted" at 20.
    text.color = Theme::get().color(hub().playerInfo->Level < gate.level ? "bad" : "muted");
}

// Child i stands for socket i, so two sockets show children 0 and 1 and hide the rest.
void fillSockets(Object& row, int sockets) {
    row.setActive(sockets > 0);
    for (int i = 0; i < row.childCount(); ++i) row.child(i)->setActive(i < sockets);
}

}  // namespace

void UIManager::ShowInventory(const itemETCinfo& material, int count, bool possession) {
    costumeManager->ShowETC(material, count, possession);
}

// `slot` is where the item lies now; the wear button hands it on so that wear can empty it. The
// item must not be null, as it is read at once.
void UIManager::ShowInventory(ItemPtr item, Ref<SlotItem> slot) {
    openMainPane(*item);
    offerActions(MAINITEM, true);
    // Has to be set before showWearing, which would otherwise judge the buttons by the item shown
    // before.
    paneItem_ = item;
    showWearing();
    addListener(*this, &UIManager::equipment, item, slot, *MAINITEM.buttons[kWearButton]);
    // The slot passed on is the equipment slot, not the one the player pressed, because
    // equipRelese empties the slot it is given.
    if (const Ref<SlotItem> worn = slotFor(*item); worn && worn->uIItemInfo) ShowEqui(worn->uIItemInfo, worn);
}

void UIManager::ShowEqui(ItemPtr item, Ref<SlotItem> slot) {
    showPane(*CompareDetail);
    fillPane(COMPAREITEM, *item);
    // fillPane has just written the plain title, so the suffix is added once and does not pile up
    // when the card is opened again.
    COMPAREITEM.Name->setText(fmt::format("{}({})", COMPAREITEM.Name->text(), term("EQUIPING")));
    comparedItem_ = item;
    showWearing();
    addListener(*this, &UIManager::equipRelese, item, slot, *COMPAREITEM.buttons[kWearButton]);
    addListener(*this, &UIManager::COMReinForeceWindowOpen, item, slot, *COMPAREITEM.buttons[kReinforceButton]);
}

// Refreshes only the buttons, without refilling a card, so it can run again whenever a reason for
// refusing changes. An empty reason means that the action is allowed. The null checks matter
// because either card can be open before the other has ever had an item.
void UIManager::showWearing() {
    if (ItemDetail && ItemDetail->activeSelf() && paneItem_) {
        showReadiness(*MAINITEM.buttons[kWearButton], "MOUNT", whyNoWear(*paneItem_));
        showReadiness(*MAINITEM.buttons[kReinforceButton], "Lobby.Reinforce", whyNoReinforceInBag());
    }
    if (CompareDetail && CompareDetail->activeSelf() && comparedItem_)
        showReadiness(*COMPAREITEM.buttons[kWearButton], "RELEASE", whyNotAtRest());
}

// For looking only: `isInBag` keeps its default, so neither the buttons nor the hint appear.
void UIManager::ShowRandomEquip(const UIItemInfo& item) {
    openMainPane(item);
    offerActions(MAINITEM, false);
}

void UIManager::showGained(const UIItemInfo& item) {
    openMainPane(item);
    offerActions(MAINITEM, false, true);
}

void UIManager::placeMainPaneBesideResult() {
    // Upright, the card's own place is above the window already.
    if (screen().height() > screen().width()) return;
    // At the screen's right edge, from just under the result's close button, whatever the screen's height.
    const float height = world().system<Interface>().size().y;
    // With an interface 1080 high, y becomes 186 - 540 = -354. Call this after the card is opened,
    // since showPane would put it back in its usual place.
    Rect::of(*ItemDetail).setAnchoredPosition({372, 186 - height / 2});
}

// The remembered items stay set, which does no harm to showWearing because it skips hidden cards.
void UIManager::closePanes() {
    ItemDetail->setActive(false);
    CompareDetail->setActive(false);
}

// ResolutionSetting moves both cards, so opening one also puts the other back in its usual place.
void UIManager::showPane(Object& pane) {
    // The player may have dragged the window into another shape without using the setting.
    ResolutionSetting(screen().height() > screen().width());
    pane.setActive(true);
}

void UIManager::openMainPane(const UIItemInfo& item) {
    showPane(*ItemDetail);
    costumeManager->costumeWindow.OBJ->setActive(false);
    costumeManager->relicsWindow.OBJ->setActive(false);
    fillPane(MAINITEM, item);
}

// The widgets are reused, so each part that depends on the item is set in both directions here or
// in the helpers.
void UIManager::fillPane(const ITEMDETAIL& pane, const UIItemInfo& item) {
    pane.Name->setText(titleOf(item));
    pane.Name->color = pane.Frame->color = hub().itemColor(item.Quality);
    pane.Descript->setTerm(item.Description);
    pane.Icon->sprite = item.Icon;
    // The cast keeps the division in floating point; in whole numbers a partly reinforced item
    // would come out as 0.
    pane.ReinforceImage->setFill(static_cast<float>(item.Reinforce) / kMostReinforcement);
    pane.ReinforceText->setText(fmt::format("{}/{}", item.Reinforce, kMostReinforcement));
    pane.Power->setText(term("ItemLevel") + std::to_string(levelOfItem(item)));
    pane.PVP[0]->setActive(!item.PVP);
    pane.PVP[1]->setActive(item.PVP);
    // The marker of gear for the other contents names its quality, as the mail and the box results do.
    if (const Ref<Text> kind = pane.PVP[0]->getInChildren<Text>()) {
        kind->setText(term(enumName(item.Quality)));
        kind->color = hub().itemColor(item.Quality);
    }
    fillAbilities(pane, item);
    fillSetPanel(pane, item.iTEMSEST);
    fillSockets(*pane.Gem, item.GemValue.count());
    fillWearLevel(*pane.WearLevel, item);
}

// Part[i] stands for Equip[i], so Equip needs at least as many entries as the card has parts.
// Likewise kSetTiers needs an entry for each bonus line.
void UIManager::fillSetPanel(const ITEMDETAIL& pane, ITEMSEST set) const {
    pane.SetDesc->setActive(set != ITEMSEST::NONE);
    if (set == ITEMSEST::NONE) return;
    int pieces = 0;
    for (int i = 0; i < pane.Part.count(); ++i) {
        // Only worn pieces count. An item still in the bag does not add itself to the total.
        const bool worn = Equip[i]->uIItemInfo && Equip[i]->uIItemInfo->iTEMSEST == set;
        pieces += worn;
        pane.Part[i]->setTerm(enumName(Equip[i]->type));
        pane.Part[i]->color = worn ? kLit : kDimmed;
    }
    for (int line = 0; line < pane.SettEffect.count(); ++line) {
        const Color reached = hub().itemColor(static_cast<UIItemQuality>(line + 1));
        pane.SettEffect[line]->setText(SETEFFECT_STRING(set, line));
        // With 5 pieces worn, the lines for 3 and 5 light up and the line for 7 stays dimmed.
        pane.SettEffect[line]->color = pieces >= kSetTiers[line] ? reached : kDimmed;
    }
}

// `setting` is true for an upright screen. A square one counts as wide, since showPane asks for
// height greater than width.
void UIManager::ResolutionSetting(bool setting) {
    Rect::of(*ItemDetail).setAnchoredPosition(setting ? Vec2(-72, 263) : Vec2(-246.5f, -189));
    Rect::of(*CompareDetail).setAnchoredPosition(setting ? Vec2(-133, 56) : Vec2(-136, -204));
}

// What is hidden here is the detail, so the description comes back. An object other than
// ItemDetail is taken to mean the second card.
void UIManager::HideDetailItem(Ref<Object> pane) {
    (pane == ItemDetail ? MAINITEM : COMPAREITEM).Descript->object().setActive(true);
}

void UIManager::ShowDetailItem(Ref<Object> pane) {
    (pane == ItemDetail ? MAINITEM : COMPAREITEM).Descript->object().setActive(false);
}

}  // namespace hw
