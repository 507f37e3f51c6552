/*
 * Holds bodies that do no work for methods of the lobby's managers, slots and character view: the
 * void ones return at once and leave all state as it was, and the others return the empty value of
 * their type.
 */
#include "lobby/collection_slots.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/profile_slots.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_3d_character.hpp"
#include "lobby/ui_manager.hpp"

// TODO(#13)
namespace hw {

// The costume is not read, so the answer is 0 for each one.
int ownedParts(const LightCostumeInfo&) {
    return 0;
}
// No field is handed to `Fields` here, and the parameter is unnamed because nothing reads it.
void SlotItem::describe(Fields&) {}
void SlotItem::init(Ref<UIManager>, int) {}
void SlotItem::actionToMaterial() {}
// The two overloads differ in what they take: a shared item pointer, or a material with a count.
// Neither stores its argument, so the slot's contents stay as they were.
void SlotItem::Additem(ItemPtr) {}
void SlotItem::Additem(const hw::itemETCinfo&, int) {}
void SlotItem::removeItem() {}
void SlotItem::reSet_Slot() {}
void UIManager::describe(Fields&) {}
void UIManager::checkData() {}
void UIManager::awake() {}
void UIManager::start() {}
void UIManager::PlayerSettingValue() {}
void UIManager::NewvieItem() {}
void UIManager::AssetBundleConfirm() {}
void UIManager::ItemAdd(const UIItemInfo&) {}
void UIManager::ItemAdd(ItemPtr) {}
void UIManager::ItemAddNumber(ItemPtr, int) {}
void UIManager::ETC_ItemAdd(const itemETCinfo&, int) {}
void UIManager::ETC_ItemAdd(const itemETCinfo&, int, int) {}
void UIManager::addMaterial(std::string_view, int) {}
// An empty initializer gives 0 for an int, the same answer as for a material of which there is no
// stack.
int UIManager::materialCount(std::string_view) const {
    return {};
}
void UIManager::DiscountResource(const RequestSouce&) {}
void UIManager::equipment(ItemPtr, Ref<SlotItem>) {}
void UIManager::equipRelese(ItemPtr, Ref<SlotItem>) {}
void UIManager::CalcuRateUp_Down() {}
// The result is a null reference, so a caller has to test it before use, just as when a pool has
// no hidden member left.
Ref<Object> UIManager::ResturnItem1() const {
    return {};
}
Ref<Object> UIManager::ResturnItem2() const {
    return {};
}
void UIManager::OffSet() {}
void UIManager::WatchSet(setEffect_Timer) {}
// The string is empty, which WatchSet takes to mean that there is no picture and so no icon to
// show.
std::string UIManager::getImage(setEffect_Timer) const {
    return {};
}
void UIManager::previewHero() {}
void UIManager::ArenaEnemy(const std::string&, WeaponType, Ref<Charater>, int, int) {}
void UIManager::ArenaEnemyWeaponDestory(Ref<Charater>) {}
void UIManager::ShowInventory(const itemETCinfo&, int, bool) {}
void UIManager::ShowInventory(ItemPtr, Ref<SlotItem>) {}
void UIManager::ShowEqui(ItemPtr, Ref<SlotItem>) {}
void UIManager::ShowRandomEquip(const UIItemInfo&) {}
void UIManager::closePanes() {}
void UIManager::ResolutionSetting(bool) {}
void UIManager::HideDetailItem(Ref<Object>) {}
void UIManager::ShowDetailItem(Ref<Object>) {}
// Called on the class, without a lobby object, when a card writes its rows. The empty result
// leaves the ability's name blank.
std::string UIManager::MainAblityString(MainAbility) {
    return {};
}
std::string UIManager::SecondAblityString(SecondaryAbility) {
    return {};
}
// fillAbilities puts this text after the number, so an empty one adds nothing: 2.5 reads "+2.5".
std::string UIManager::SecondValue(SecondaryAbility) {
    return {};
}
// The same empty text comes back for each set and each line number.
std::string UIManager::SETEFFECT_STRING(ITEMSEST, int) {
    return {};
}
void UIManager::PlayerStat() {}
void UIManager::COMReinForeceWindowOpen(ItemPtr, Ref<SlotItem>) {}
void UIManager::InventoryReinClick() {}
void UIManager::ReinForce() {}
void UIManager::SelectSeparate() {}
void UIManager::Select_Separate(int) {}
void UIManager::RemoveSeparate(int) {}
void UIManager::CancelSeparate() {}
void UIManager::AllSeparate() {}
// Gives 0 for each quality, and touches no item.
int UIManager::Separate(UIItemQuality) {
    return {};
}
void UIManager::SeparateResult(int) {}
void UIManager::ShowInventoryFull(Ref<Object>) {}
void UIManager::SettingPlayerSkill() {}
void UIManager::PlayerSelectSkill() {}
void UIManager::ShowDetailSpell(int) {}
void UIManager::HideSpellDetail() {}
void UIManager::SpellAdjust() {}
void UIManager::SelectSkill(int) {}
void UIManager::ReinforceSkill() {}
void UIManager::ApplaySkill() {}
void UIManager::SaveSpell() {}
void UIManager::HuntSaveSpell(int, UIItemQuality) {}
void UIManager::compensate(int) {}
void UIManager::settingCharacter() {}
void UIManager::ShowListChracter(int) {}
void UIManager::CloseListCharacter() {}
void UIManager::ShowDetailChracter(int) {}
void UIManager::ApplyCharacter() {}
void UIManager::Godds_ItemAdd(std::string_view, int) {}
void UIManager::GoodsSettings() {}
void UIManager::GoodsItem_oPen(const std::string&) {}
void UIManager::GoodsOpen() {}
void UIManager::RandomOpen() {}
void UIManager::RandomItemConfirm() {}
// False means that nothing was granted. The four overloads are told apart by their arguments: a
// quality alone, a quality with an ability, a quality with a number, or a name with a quality.
// None of them changes the bag or the result window.
bool UIManager::Equip_Random(UIItemQuality) {
    return {};
}
bool UIManager::Equip_Random(UIItemQuality, SecondaryAbility) {
    return {};
}
bool UIManager::Equip_Random(UIItemQuality, int) {
    return {};
}
bool UIManager::Equip_Random(const std::string&, UIItemQuality) {
    return {};
}
// As with equipment, false tells the caller that no material was given.
bool UIManager::ETC_Random(UIItemQuality) {
    return {};
}
bool UIManager::Spell_Random(UIItemQuality) {
    return {};
}
bool UIManager::RelicsRandom() {
    return {};
}
// The amount is 0 whatever the quality and the name.
int UIManager::RandomNum(UIItemQuality, std::string_view) {
    return {};
}
std::string UIManager::RelicsNoPotion() const {
    return {};
}
// The list is not read, so an empty one needs no special case; the name returned is empty either
// way.
std::string UIManager::RelicsNoPotion(const List<int>&) const {
    return {};
}
void UIManager::DetailNotice(const getNotice&) {}
void UIManager::GoLink(Ref<Text>) {}
void UIManager::GoURL() {}
void UIManager::getUseCoupon(Ref<InputField>) {}
void UIManager::getCouponItem(const std::string&) {}
void UIManager::CleanCoupon() {}
void UIManager::getDayilContent() {}
// This and the two functions after it return 0 for each argument, so adding their result to a
// number leaves it unchanged.
int UIManager::Level_Rating(int) {
    return {};
}
int UIManager::WinCal(int) {
    return {};
}
int UIManager::LoseCal(int) {
    return {};
}
void CostumeManager::describe(Fields&) {}
void CostumeManager::checkData() {}
void CostumeManager::startCostume() {}
// Costumes and relics are both named by two plain integers here, so the compiler cannot tell
// swapped arguments apart.
void CostumeManager::AddCostume(int, int) {}
void CostumeManager::AddRelics(int, int) {}
// Takes the relic by name, unlike AddRelics, which takes two numbers.
void CostumeManager::AddRulics(std::string_view, int) {}
void CostumeManager::RelicsValueSetting() {}
void CostumeManager::ShowWindow(CostumePtr) {}
void CostumeManager::ShowRelics(const LightRelicsinfo&) {}
void CostumeManager::ShowETC(const itemETCinfo&, int, bool) {}
void CostumeManager::ShowCostume(const std::string&, const std::string&, int, const std::string&) {}
void CostumeManager::ShowSpell(const std::string&, const std::string&, int, int, const std::string&) {}
void CostumeManager::EquipCostume() {}
void CostumeManager::CurrentCostumeChange(std::string_view) {}
void CostumeManager::ArenaEquipCostume(int, int, Ref<Charater>, const LightCostumeInfo&) {}
void CostumeManager::ArenaEquipNull(Ref<Charater>) {}
void SlotCostume::describe(Fields&) {}
void SlotCostume::onEnable() {}
void SlotCostume::InitCostume(Ref<CostumeManager>) {}
void SlotCostume::AddItem(const std::string&, CostumeType) {}
void SlotCostume::ShowWindow() {}
void SlotRelics::describe(Fields&) {}
void SlotRelics::InitRelics(Ref<CostumeManager>) {}
void SlotRelics::AddRelics(const RelicsInfo&, int) {}
void SlotRelics::ShowRelics() {}
void UI3dCharacter::describe(Fields&) {}
// The costume comes as a plain pointer, so a caller may pass null for no costume. Nothing is read
// through it here.
void UI3dCharacter::CharacterView(const CharacterAttriBute&, const LightCostumeInfo*, const std::string&) {}
void OtherSlot::describe(Fields&) {}
void OtherSlot::resetInfo() {}
void OtherSlot::settingItem(const UIItemInfo&) {}
void OtherSlot::SettingPart(int) {}
void OtherSlot::ViewItems() {}
void otherslot2::describe(Fields&) {}
void otherslot2::settingSpell(int, int, int, int) {}
void otherslot2::settingCostume(const std::string&, int) {}
void otherslot2::ViewItems() {}
void DefenceInfoSlot::describe(Fields&) {}
// Unlike the other slots' setters, this one returns a text, which is empty here.
std::string DefenceInfoSlot::Setting(std::string_view, int, int, int) {
    return {};
}
void DefenceInfoSlot::ViewItems() {}

}  // namespace hw
