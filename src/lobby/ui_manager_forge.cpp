/*
 * Reinforces one item in return for materials, and breaks chosen inventory items down into shards.
 * COMReinForeceWindowOpen chooses the item, ReinForce starts the timed routine, and
 * finishReinforcing takes the cost and raises the level at the end. Dismantling gathers slot
 * numbers in SeparateList, which AllSeparate turns into a single sum of shards. Both paths first
 * ask a method for the reason to refuse, where an empty string means go ahead.
 */
#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr int kHammerBlows = 5;
const Color kGlowing{1, 0, 0, 1};

}  // namespace

void UIManager::COMReinForeceWindowOpen(ItemPtr item, Ref<SlotItem> slot) {
    COMCurrentItem = item;
    COMCurrentSlot = slot;
    // This copy of the cost feeds the window; ReinForce works the cost out again from the item's
    // level.
    ItemrequestSouce = reinforceCost(item->Reinforce);

    const ReinforceClass& window = ComItemReinforce;
    // The cast gives a division of floats, so a partly reinforced item fills part of the bar.
    window.ReinforceFill->setFill(static_cast<float>(item->Reinforce) / kMostReinforcement);
    window.ItemIcon->sprite = item->Icon;
    window.ItemName->setText(titleOf(*item));
    window.ItemName->color = hub().itemColor(item->Quality);
    // The rows of the window and the cost's Name and Num run in parallel, so the window needs at
    // least as many rows as a cost has materials.
    for (int i = 0; i < ItemrequestSouce.Name.count(); ++i) {
        const std::string& id = ItemrequestSouce.Name[i];
        const int owned = amountHeld(id);
        window.RequestIcon[i]->sprite = eTCDatabase->GetByID(id)->Icon;
        window.RequestNumber[i]->setText(costText(ItemrequestSouce, i));
        window.OwnedNumber[i]->setText(fmt::format("{} {}", term("Possession"), formatThousands(owned)));
        // Having exactly the needed amount is enough: 10 owned for 10 needed is "good", as in
        // canPay.
        window.OwnedNumber[i]->color = Theme::get().color(owned < ItemrequestSouce.Num[i] ? "bad" : "good");
    }
    window.ReinforceWindow->setActive(true);
    showReinforce();
}

std::string UIManager::whyNoReinforceInBag() const {
    return term("OnlyEquipment");
}

void UIManager::InventoryReinClick() {
    refuses(whyNoReinforceInBag());
}

// Compares each material on its own with the amount held. A cost without materials can be paid.
bool UIManager::canPay(const RequestSouce& cost) const {
    for (int i = 0; i < cost.Name.count(); ++i)
        if (amountHeld(cost.Name[i]) < cost.Num[i]) return false;
    return true;
}

// The order decides which reason the player reads when several apply. It reads COMCurrentItem
// without a check, so callers make sure that an item is chosen.
std::string UIManager::whyNoReinforce() const {
    if (std::string why = whyNotAtRest("MOVE_WAVE", "CURRENT_WAVE"); !why.empty()) return why;
    if (Reining) return term("WARRING_REIN");
    if (COMCurrentItem->Reinforce >= kMostReinforcement) return term("UP_REIN");
    // The item may have gone up a level since the window last showed it.
    if (!canPay(reinforceCost(COMCurrentItem->Reinforce))) return term("UP_MATERIAL");
    return {};
}

/// The forge's button looks ready only when it would reinforce; otherwise it reads why not. It follows the purse
/// and the wave while the window stays open.
void UIManager::showReinforce() {
    if (COMCurrentItem) showReadiness(*ComItemReinforce.Confirm, "Lobby.Reinforce", whyNoReinforce());
}

void UIManager::ReinForce() {
    if (!COMCurrentItem) return;
    if (refuses(whyNoReinforce())) return hub().getUiFx("FAILED");
    ReinHandler = run(reining(COMCurrentItem, COMCurrentSlot, reinforceCost(COMCurrentItem->Reinforce)));
}

/// Keeps its own item, slot and cost, because the window may show another item by the last blow.
Routine UIManager::reining(ItemPtr item, Ref<SlotItem> slot, RequestSouce cost) {
    // Set before the first wait, so that whyNoReinforce turns down another start until the last
    // blow.
    Reining = true;
    const Ref<Image> bar = ComItemReinforce.ReinforceFill;
    bar->setFill(1);
    for (int blow = 1; blow <= kHammerBlows; ++blow) {
        hub().getUiFx("ITEMREINFORCE");
        bar->color = blow % 2 == 1 ? kLit : kGlowing;
        // No wait follows the last blow, so five blows take four seconds.
        if (blow < kHammerBlows) co_await seconds(1);
    }
    // Cleared before finishing, because that may reopen the window, whose button would otherwise
    // still report a reinforcement under way.
    Reining = false;
    finishReinforcing(item, slot, cost);
    bar->color = kGlowing;
    // Replaces the full bar of the hammering with the level of the item now shown, whether or not
    // the attempt succeeded.
    bar->setFill(static_cast<float>(COMCurrentItem->Reinforce) / kMostReinforcement);
}

// Checks again what may have changed during the blows. All the refusals come before the cost is
// taken, so a refused attempt uses up nothing.
void UIManager::finishReinforcing(ItemPtr item, Ref<SlotItem> slot, const RequestSouce& cost) {
    if (!gateway().reTurnNetwokrOK()) return hub().toast("CHECKNET");
    // Compares the pointers, so the slot must still hold this very item and not just one like it.
    if (slot->uIItemInfo != item) return hub().toast("OnlyEquipment");
    if (!canPay(cost)) return hub().toast("UP_MATERIAL");

    // The cost and the new level are both applied before the three saves, so what is saved has the
    // two together.
    DiscountResource(cost);
    ++item->Reinforce;
    gateway().InventorySave();
    gateway().ETCSave();
    gateway().ResourceSave();
    // Windows that the player has closed meanwhile stay closed.
    if (CompareDetail->activeSelf()) ShowEqui(item, slot);
    if (ComItemReinforce.ReinforceWindow->activeSelf()) COMReinForeceWindowOpen(item, slot);
    hub().playerInfo->AdjustAblitiy();
    hub().toast("SUCCESS_REIN");
    hub().getUiFx("SUCCES");
}

// Entering and leaving the mode both start from an empty choice. The slots are reset first,
// because the list is what tells which ones were chosen.
void UIManager::setSeparating(bool on) {
    for (const int number : SeparateList) Inventory[number]->reSet_Slot();
    SeparateList.clear();
    BoolSeparate = on;
    SeparateButtons->setActive(on);
    InventoryButtons->setActive(!on);
    refreshFullMarker();
}

void UIManager::SelectSeparate() {
    closePanes();
    setSeparating(!BoolSeparate);
}

void UIManager::CancelSeparate() {
    setSeparating(false);
}

// The number is an index into Inventory, as setSeparating and AllSeparate use it.
void UIManager::Select_Separate(int number) {
    SeparateList.push_back(number);
}

void UIManager::RemoveSeparate(int number) {
    SeparateList.remove(number);
}

std::string UIManager::whyNoDismantle() const {
    return SeparateList.empty() ? term("Lobby.NoneChosen") : std::string();
}

void UIManager::AllSeparate() {
    // Nothing chosen would yield nothing, and a result of no shards.
    if (refuses(whyNoDismantle())) return;
    int shards = 0;
    for (const int number : SeparateList) {
        SlotItem& slot = *Inventory[number];
        // Quality is read before removeItem empties the slot; a slot without an item adds no
        // shards.
        if (slot.uIItemInfo) shards += Separate(slot.uIItemInfo->Quality);
        slot.removeItem();
    }
    setSeparating(false);
    // Comes after the removals, because it also saves the inventory.
    SeparateResult(shards);
    CalcuRateUp_Down();
}

// Better quality moves both bounds of the draw up: a quality numbered 2 draws with the bounds 2
// and 5. Anything outside Poor to Legendary gives 0.
int UIManager::Separate(UIItemQuality quality) {
    if (quality < UIItemQuality::Poor || quality > UIItemQuality::Legendary) return 0;
    return dice().range(toInt(quality), toInt(quality) + 3);
}

// Needs kShardId to be in eTCDatabase, since the row is used without a check.
void UIManager::SeparateResult(int number) {
    const itemETCinfo& shard = *eTCDatabase->GetByID(kShardId);
    showResult(shard.Icon, term(shard.Name), std::to_string(number));
    // The result window's button shows the last result, which is now this one.
    randomItem = {nullptr, shard.Name, number};
    randomItemNum = number;
    // Makes RandomItemConfirm take its material branch, which reads the name and number set just
    // above.
    BoxResource = Resource::ETC;
    ETC_ItemAdd(shard, number);
    gateway().InventorySave();
    gateway().ETCSave();
}

void UIManager::ShowInventoryFull(Ref<Object> target) {
    target->child(0)->setActive(true);
}

}  // namespace hw
