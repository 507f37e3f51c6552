#include "lobby/ui_manager.hpp"

namespace hw {

// TODO(#13)
void UIManager::ETC_ItemAdd(const itemETCinfo&, int) {}
void UIManager::ShowInventory(const itemETCinfo&, int, bool) {}
void UIManager::ShowRandomEquip(const UIItemInfo&) {}
void UIManager::ShowDetailSpell(int) {}
void UIManager::PlayerSelectSkill() {}
void UIManager::GoodsSettings() {}
void UIManager::CleanCoupon() {}
void UIManager::ResolutionSetting(bool) {}
void UIManager::PlayerStat() {}
void UIManager::ItemAdd(const UIItemInfo&) {}
void UIManager::HuntSaveSpell(int, UIItemQuality) {}
std::string UIManager::RelicsNoPotion() {
    return {};
}
std::string UIManager::RelicsNoPotion(const List<int>&) {
    return {};
}

}  // namespace hw
