/*
 * Fills and empties one slot and answers its taps. Filling it with an item clears the pointer to a
 * material and the other way round, so a tap can be routed by whichever is set, then by State and
 * the owner's dismantle mode. A change of worn item makes the hero's abilities be worked out
 * again, while an inventory slot borrows an overlay from the owner until it is emptied. `init` has
 * to come first, as it sets the owner that these steps call.
 */
#include "lobby/slot_item.hpp"

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr Vec2 kOverlayOffset{-50, 50};

}  // namespace

HW_COMPONENT(SlotItem);

void SlotItem::describe(Fields& fields) {
    HW_FIELDS(PVP, type, State, button, background, item, Typeitem, itemCount, MainSecond, LEVEL, Title);
}

void SlotItem::init(Ref<UIManager> owner, int num) {
    uIManager = owner;
    SlotNumber = num;
    uIItemInfo = nullptr;
    background->color = kEmptySlot;
    button->onClick.listen(this, [this] { actionToMaterial(); });
}

void SlotItem::actionToMaterial() {
    // A material ends the tap here and worn equipment two lines on, so dismantle mode reaches only
    // items in the inventory.
    if (itemETCinfo) return uIManager->ShowInventory(*itemETCinfo, ETCNumber, true);
    if (!uIItemInfo) return;
    if (State == itemState::EQUIPMENT) return uIManager->ShowEqui(uIItemInfo, this);
    if (uIManager->BoolSeparate) return toggleSelection();
    uIManager->ShowInventory(uIItemInfo, this);
}

void SlotItem::toggleSelection() {
    // The visible mark is itself the record that this item is chosen, so a second tap undoes the
    // choice. `reSet_Slot` only clears the look, which is why the number is taken off the owner's
    // list separately.
    if (itemCount->activeSelf()) {
        uIManager->RemoveSeparate(SlotNumber);
        return reSet_Slot();
    }
    item->color = kDimmed;
    itemCount->setActive(true);
    uIManager->Select_Separate(SlotNumber);
}

void SlotItem::reSet_Slot() {
    itemCount->setActive(false);
    item->color = kLit;
}

void SlotItem::Additem(ItemPtr added) {
    // The old item is set aside before the slot is overwritten, so the abilities are worked out
    // with the new item in place before the old one goes to the inventory. `added` must not be
    // null.
    const ItemPtr displaced = std::exchange(uIItemInfo, added);
    itemETCinfo = nullptr;
    LEVEL->setText("Lv : " + std::to_string(levelOfItem(*added)));
    item->sprite = added->Icon;
    background->color = hub().itemColor(added->Quality);

    if (State == itemState::EQUIPMENT) {
        Typeitem->setActive(false);
        hub().playerInfo->AdjustAblitiy();
        if (displaced) uIManager->ItemAdd(displaced);
    } else {
        PVP = added->PVP;
        Title->setTerm(added->Name);
        borrowOverlay();
    }
    gateway().InventorySave();
}

void SlotItem::borrowOverlay() {
    // The overlay held so far is hidden first; otherwise a PvP item that replaces a normal one
    // would leave both showing.
    if (ItemGroup) ItemGroup->setActive(false);
    ItemGroup = PVP ? uIManager->ResturnItem2() : uIManager->ResturnItem1();
    if (!ItemGroup) return;
    ItemGroup->setParent(background->object(), false);
    ItemGroup->setActive(true);
    Rect::of(*ItemGroup).setAnchoredPosition(kOverlayOffset);
}

void SlotItem::Additem(const hw::itemETCinfo& material, int count) {
    uIItemInfo = nullptr;
    itemETCinfo = &material;
    // The count is added to what the slot has: 5 and then -2 leaves 3. A count that falls to 0
    // still leaves the slot occupied until `removeItem` runs.
    ETCNumber = saturatedSum(ETCNumber, count);
    Title->setTerm(material.Name);
    item->sprite = material.Icon;
    itemCount->get<Text>()->setText(formatThousands(ETCNumber));
    itemCount->setActive(true);
}

void SlotItem::removeItem() {
    // Noted while the pointer is being cleared, so that emptying an equipment slot that held
    // nothing does not work the abilities out again.
    const bool heldItem = std::exchange(uIItemInfo, nullptr) != nullptr;
    itemETCinfo = nullptr;
    ETCNumber = 0;
    item->sprite.clear();
    background->color = kEmptySlot;
    if (heldItem) LEVEL->setText("");

    if (State == itemState::EQUIPMENT) {
        Typeitem->setActive(true);
        if (heldItem) hub().playerInfo->AdjustAblitiy();
        // An equipment slot leaves here with its PVP flag intact, because there the flag says what
        // the slot takes and not what it held.
        return;
    }
    PVP = false;
    Title->setText("");
    reSet_Slot();
    if (const Ref<Object> overlay = std::exchange(ItemGroup, {})) overlay->setActive(false);
}

}  // namespace hw
