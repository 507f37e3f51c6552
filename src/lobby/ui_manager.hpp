#pragma once

#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class CostumeManager;
class SlotItem;
class Text;
class UIItemDatabase;
class UIItemETCDatabase;
enum class UIItemQuality;
struct itemETCinfo;
struct UIItemInfo;

/// The lobby: inventory, spells and goods.
class UIManager : public Component {
public:
    void ItemAdd(const UIItemInfo& item);
    void HuntSaveSpell(int Number, UIItemQuality uIItemQuality);
    /// The name of a random relic that is not a potion's, or of one of the given rows.
    std::string RelicsNoPotion();
    std::string RelicsNoPotion(const List<int>& Number);
    void ETC_ItemAdd(const itemETCinfo& row, int Num);
    void ShowInventory(const itemETCinfo& row, int Number, bool Possession);
    void ShowRandomEquip(const UIItemInfo& item);
    void ShowDetailSpell(int num);
    void PlayerSelectSkill();
    void GoodsSettings();
    void CleanCoupon();
    void ResolutionSetting(bool setting);
    void PlayerStat();

    Ref<CostumeManager> costumeManager;
    Asset<UIItemDatabase> EquipmentDatabase;
    Asset<UIItemETCDatabase> eTCDatabase;
    Ref<Object> ItemDetail, CompareDetail;
    List<Ref<SlotItem>> Equip;
    Ref<Text> WaveText, StageText;
    int D_RationgValue = 0, A_RationgValue = 0, H_RationgValue = 0;
};

}  // namespace hw
