#pragma once

#include <string>

#include "core/item_kinds.hpp"
#include "platform/base/list.hpp"
#include "platform/scene/record.hpp"

namespace hw {

/// An item's main ability.
struct MAINAB {
    MainAbility Main = MainAbility::DAMAGE;
    int Value = 0;              ///< a row's base value; in a live item already scaled by the roll
    float ItemPerformance = 0;  ///< the roll's factor
    HW_RECORD(MAINAB, Main, Value, ItemPerformance);
};

/// One of an item's secondary abilities.
struct SCONDARYAB {
    SecondaryAbility second = SecondaryAbility::ATTACKSPEED;
    float Value = 0;
    float ItemPerformance = 0;
    HW_RECORD(SCONDARYAB, second, Value, ItemPerformance);

    float effectiveValue() const { return Value * ItemPerformance; }
};

/// What one roll adds to a row. `Abity`, `Value` and `Performance` run parallel, one entry per secondary ability.
struct ItemRoll {
    List<int> Abity;
    List<float> Value;
    List<int> GemValue;
    int SetInt = 0;
    int Reinforce = 0;
    List<float> Performance;
    float MainPerformance = 0;

protected:
    ItemRoll() = default;
    ItemRoll(const List<SCONDARYAB>& abilities, float mainPerformance, int set, List<int> gems, int reinforce);
};

struct UIItemInfo;

/// An item as it is saved.
struct LighItemInfo : ItemRoll {
    std::string Name;
    int Quality = 0;
    HW_RECORD(LighItemInfo, Name, Quality, MainPerformance, Abity, Value, GemValue, SetInt, Reinforce, Performance);

    LighItemInfo() = default;
    LighItemInfo(std::string name, int quality, const List<SCONDARYAB>& abilities, float mainPerformance, int set,
                 List<int> gems, int reinforce);
    explicit LighItemInfo(const UIItemInfo& item);
};

/// An item as it comes out of a fresh roll; `first` is the row's own secondary ability.
struct SpwanIteminfo : ItemRoll {
    SpwanIteminfo(const SCONDARYAB& first, List<SCONDARYAB> rest, float mainPerformance, int set, List<int> gems,
                  int reinforce);
};

/// A row of the equipment table, and every live item made from one.
struct UIItemInfo {
    std::string Name;  ///< stored in saves; also the term of the shown name
    int ID = 0;
    std::string Icon;
    std::string Description;  ///< a term; for a weapon also the name of its model
    UIItemQuality Quality = UIItemQuality::Poor;
    ItemType EquipType = ItemType::HELM;
    WeaponType weaponType = WeaponType::TWOHAND;
    bool PVP = false;  ///< belongs to the PvP box's pool
    MAINAB Main;
    List<SCONDARYAB> SECOND;
    ITEMSEST iTEMSEST = ITEMSEST::NONE;
    int Reinforce = 0;   ///< 0 to 10
    List<int> GemValue;  ///< one entry per socket
    HW_RECORD(UIItemInfo, Name, ID, Icon, Description, Quality, EquipType, weaponType, PVP, Main, SECOND, iTEMSEST,
              Reinforce, GemValue);

    /// The live item of this row for a saved or a freshly rolled form, which may be another player's and ill-formed.
    UIItemInfo DeepCopy(const ItemRoll& roll) const;
};

/// A row of the material table.
struct itemETCinfo {
    std::string Name;  ///< the material's id, and the term of its shown name
    std::string Icon;
    std::string Description;  ///< a term
    HW_RECORD(itemETCinfo, Name, Icon, Description);
};

/// A material slot as it is saved.
struct LightETC {
    std::string Name;
    int Num = 0;
    HW_RECORD(LightETC, Name, Num);
};

}  // namespace hw
