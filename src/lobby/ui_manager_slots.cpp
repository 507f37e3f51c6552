/*
 * Keeps the bag, the worn equipment and the stacks of materials, along with what is drawn from
 * them: the marker for a nearly full bag, the comparison arrows, the weapon in the hero's hands
 * and the icons of set effects. The slots themselves hold the state, so wearing or releasing an
 * item empties one slot and fills another. The marker and the arrows are worked out anew after
 * such a move, and have to be, because nothing here updates them on its own.
 */
#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/item_bundles.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_3d_character.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/models/bundle.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "town/charater.hpp"

namespace hw {
namespace {

// The marker shows below this number: not with 8 free slots, but with 7.
constexpr int kRoomyFreeSlots = 8;

// The order of the list decides between several that fit, and null means that none does. Entries
// are dereferenced untested, so the list must not hold null.
template <class T, class Predicate>
Ref<T> firstOf(const List<Ref<T>>& candidates, Predicate fits) {
    for (const Ref<T>& candidate : candidates)
        if (fits(*candidate)) return candidate;
    return {};
}

// Being active marks a member as taken. Until the caller shows the one returned, the next call
// gives the same one again.
Ref<Object> firstHidden(const List<Ref<Object>>& pool) {
    return firstOf(pool, [](const Object& member) { return !member.activeSelf(); });
}

Ref<SlotItem> stackOf(const List<Ref<SlotItem>>& slots, std::string_view id) {
    // An empty slot has no material, so the pointer is tested before the name is read.
    return firstOf(slots, [id](const SlotItem& slot) { return slot.itemETCinfo && slot.itemETCinfo->Name == id; });
}

// Weapons with the PVP flag can be worn, but they do not change the model in the hero's hands.
bool showsInHand(const UIItemInfo& item) {
    return item.EquipType == ItemType::WEAPONE && !item.PVP;
}

}  // namespace

Ref<SlotItem> UIManager::freeSlot() const {
    // ConfirmItem is true for a slot that is free, not for one that holds an item.
    return firstOf(Inventory, [](const SlotItem& slot) { return slot.ConfirmItem(); });
}

// Type and PVP flag must both match, so ordinary and PVP gear of one type are worn in separate
// slots.
Ref<SlotItem> UIManager::slotFor(const UIItemInfo& item) const {
    return firstOf(Equip, [&](const SlotItem& slot) { return slot.type == item.EquipType && slot.PVP == item.PVP; });
}

Ref<Object> UIManager::ResturnItem1() const {
    return firstHidden(Group_1);
}

Ref<Object> UIManager::ResturnItem2() const {
    return firstHidden(Group_2);
}

// For callers that hold a plain item: the slot gets a shared copy, and later changes to the
// caller's own do not reach it.
void UIManager::ItemAdd(const UIItemInfo& item) {
    ItemAdd(std::make_shared<UIItemInfo>(item));
}

void UIManager::ItemAdd(ItemPtr item) {
    // ItemAddNumber does its own check for space, so the call below is only for a bag without a
    // free slot, where the item is not stored.
    if (const Ref<SlotItem> slot = freeSlot()) return ItemAddNumber(item, slot->SlotNumber);
    warnWhenFull();
}

// `index` is a position in Inventory and is not checked. ItemAdd passes a SlotNumber, so these
// numbers must match the positions.
void UIManager::ItemAddNumber(ItemPtr item, int index) {
    Inventory[index]->Additem(item);
    warnWhenFull();
    CalcuRateUp_Down();
}

// Returns the result so that warnWhenFull can add a message; wearing and releasing call it
// directly and stay quiet.
bool UIManager::refreshFullMarker() {
    const auto isFree = [](const Ref<SlotItem>& slot) { return slot->ConfirmItem(); };
    const bool nearlyFull = std::count_if(Inventory.begin(), Inventory.end(), isFree) < kRoomyFreeSlots;
    Fullobject->setActive(nearlyFull);
    return nearlyFull;
}

void UIManager::warnWhenFull() {
    if (refreshFullMarker()) hub().toast("인벤토리 공간이 얼마남지 않았습니다.!!!");
}

void UIManager::ETC_ItemAdd(const itemETCinfo& material, int count) {
    // An existing stack of the same name comes first, so one material does not spread over several
    // slots. A free slot is only the second choice, and without either nothing is added.
    Ref<SlotItem> slot = stackOf(ETCInventory, material.Name);
    if (!slot) slot = firstOf(ETCInventory, [](const SlotItem& candidate) { return candidate.ConfirmItem(); });
    if (slot) ETC_ItemAdd(material, count, slot->SlotNumber);
}

void UIManager::ETC_ItemAdd(const itemETCinfo& material, int count, int slot) {
    // A slot keeps a pointer, so it gets the table's own row even if the caller holds a copy.
    if (const itemETCinfo* row = eTCDatabase->GetByID(material.Name)) ETCInventory[slot]->Additem(*row, count);
}

void UIManager::addMaterial(std::string_view id, int count) {
    // An id that the table does not know is ignored.
    if (const itemETCinfo* row = eTCDatabase->GetByID(id)) ETC_ItemAdd(*row, count);
}

int UIManager::materialCount(std::string_view id) const {
    const Ref<SlotItem> stack = stackOf(ETCInventory, id);
    return stack ? stack->ETCNumber : 0;
}

// Name[i] and Num[i] belong together, so both lists need the same length. Prices are given as
// positive numbers and booked as negative changes: 50 gold becomes setGold(-50). The balance is
// not checked here, so that must be settled before the call.
void UIManager::DiscountResource(const RequestSouce& cost) {
    for (int i = 0; i < cost.Name.count(); ++i) {
        if (cost.Name[i] == kGoldId) {
            hub().setGold(-cost.Num[i]);
        } else if (cost.Name[i] == kGemId) {
            hub().setGem(-cost.Num[i]);
        } else {
            addMaterial(cost.Name[i], -cost.Num[i]);
        }
    }
}

// An empty text means that the item may be worn. When several reasons apply, the one about not
// being at rest is given first.
std::string UIManager::whyNoWear(const UIItemInfo& item) const {
    if (std::string why = whyNotAtRest(); !why.empty()) return why;
    if (const int level = levelGate(item).level; hub().playerInfo->Level < level)
        return fmt::format(fmt::runtime(term("Lobby.NeedsLevel")), level);
    return {};
}

void UIManager::equipment(ItemPtr item, Ref<SlotItem> source) {
    // The reason is tested before wear runs, and the sound plays only if wear reports success.
    if (!refuses(whyNoWear(*item)) && wear(item, source)) hub().getUiFx("ITEMEQUIP");
}

bool UIManager::wear(ItemPtr item, Ref<SlotItem> source) {
    // Tested here as well as in whyNoWear, so that callers coming straight to wear meet the same
    // limit.
    if (const LevelGate gate = levelGate(*item); hub().playerInfo->Level < gate.level) {
        hub().toast(gate.term);
        return false;
    }
    if (const Ref<SlotItem> target = slotFor(*item)) {
        // There may be no source, when the item does not come from a slot. `item` is a pointer of
        // its own, so emptying the slot does not destroy the item.
        if (source) source->removeItem();
        target->Additem(item);
        if (showsInHand(*item)) showHeroWeapon(item.get());
    }
    closePanes();
    refreshFullMarker();
    CalcuRateUp_Down();
    return true;
}

void UIManager::equipRelese(ItemPtr item, Ref<SlotItem> slot) {
    if (refuses(whyNotAtRest())) return;
    hub().getUiFx("ITEMEQUIP2");
    closePanes();
    // The new place is found before the old one is emptied, so with a full bag the item stays
    // worn.
    const Ref<SlotItem> target = freeSlot();
    if (!target) return;
    slot->removeItem();
    target->Additem(item);
    if (showsInHand(*item)) showHeroWeapon(nullptr);
    refreshFullMarker();
    CalcuRateUp_Down();
}

// Null means empty hands. Call it after the slots have changed, since previewHero reads the worn
// weapon from the slot and not from this argument.
void UIManager::showHeroWeapon(const UIItemInfo* weapon) {
    const Ref<Charater> model = hub().Player->get<Charater>();
    const CharacterAttriBute& looks = hub().attriBute;
    // The old model goes first, because ArenaEnemy returns without a change when the weapon has no
    // name or its bundle is not loaded.
    ArenaEnemyWeaponDestory(model);
    if (weapon) ArenaEnemy(weapon->Description, weapon->weaponType, model, looks.Gender, looks.Tribe);
    // Opening the inventory draws the preview anyway.
    if (hub().Detail) previewHero();
}

void UIManager::previewHero() {
    // The first equipment slot is taken to be the one for the ordinary weapon. With nothing in it,
    // the preview gets an empty name.
    const ItemPtr& weapon = Equip[0]->uIItemInfo;
    gateway().uI3DCharacter->CharacterView(hub().attriBute, costumeManager->CurrentEqauipCostume.get(),
                                           weapon ? weapon->Description : std::string());
}

void UIManager::ArenaEnemy(const std::string& weapon, WeaponType weaponType, Ref<Charater> model, int gender, int) {
    const auto bundle = loadedBundle(itemBundleName(gender));
    if (weapon.empty() || !bundle) return;
    // The kind decides the hand. ONEHAND needs two models, so for a weapon named "Axe" the bundle
    // must hold "Axe_R" and "Axe_L"; the other kinds use the name as it stands.
    switch (weaponType) {
        case WeaponType::BOW: return model->HAND_L(bundle->model(weapon));
        case WeaponType::ONEHAND: return model->Rifle(bundle->model(weapon + "_R"), bundle->model(weapon + "_L"));
        case WeaponType::TWOHAND:
        case WeaponType::STAFF: return model->HAND_R(bundle->model(weapon));
    }
}

void UIManager::ArenaEnemyWeaponDestory(Ref<Charater> model) {
    model->Rifle(nullptr, nullptr);
}

// Compares each item in the bag with the one worn in its slot. It covers the whole bag, because
// changing one worn piece can turn the arrows of many items.
void UIManager::CalcuRateUp_Down() {
    for (const Ref<SlotItem>& slot : Inventory) {
        const ItemPtr& item = slot->uIItemInfo;
        for (const Ref<Image>& arrow : slot->MainSecond) arrow->object().setActive(item != nullptr);
        if (!item) continue;
        // An item that the hero is too young to wear is no better for now, whatever it holds.
        const bool wearable = hub().playerInfo->Level >= levelGate(*item).level;
        for (const Ref<Image>& arrow : slot->MainSecond) arrow->object().setActive(wearable);
        const Ref<SlotItem> worn = slotFor(*item);
        const Comparison result = worn && worn->uIItemInfo ? compare(*item, *worn->uIItemInfo) : Comparison();
        // The first image is for the main ability and the second for the secondaries. Whatever
        // does not count as better gets the second picture.
        slot->MainSecond[0]->sprite = Up_Down[result.betterMain ? 0 : 1];
        slot->MainSecond[1]->sprite = Up_Down[result.betterSecondaries ? 0 : 1];
    }
}

void UIManager::OffSet() {
    // Hiding the icons also frees them, as WatchSet takes the first hidden one for the next
    // effect.
    for (const Ref<Object>& icon : setImage_Icon) icon->setActive(false);
}

void UIManager::WatchSet(setEffect_Timer effect) {
    const Ref<Object> icon = firstHidden(setImage_Icon);
    const std::string picture = getImage(effect);
    // With all icons in use, or no picture for the effect, the effect is left out without a
    // message.
    if (!icon || picture.empty()) return;
    // The icon's first child must be the image and its second the text. Both are filled before the
    // icon is shown.
    icon->child(0)->get<Image>()->sprite = picture;
    icon->child(1)->get<Text>()->setText(std::to_string(piecesNeeded(effect)));
    icon->setActive(true);
}

std::string UIManager::getImage(setEffect_Timer effect) const {
    // The first entry for an effect wins, and an empty text tells WatchSet that there is none.
    for (const SetImage& entry : setImage)
        if (entry.Effect == effect) return entry.Icon;
    return {};
}

}  // namespace hw
