#pragma once

#include "core/item_kinds.hpp"
#include "core/table.hpp"

namespace hw {

/// Where a costume part is worn.
HW_ENUM(CostumeType, HELM, SHOULDER, REG_R, REG_L, ARM_R, ARM_L, BELT, TORSO, TORSOADD, NONE);

/// One part of a costume.
struct CostumeObject {
    bool isIt = false;  ///< owned; not read in table rows
    hw::CostumeType CostumeType = hw::CostumeType::HELM;
    std::string ObjectName;  ///< its model in the character's bundle
    HW_RECORD(CostumeObject, isIt, CostumeType, ObjectName);
};

/// A bonus for owning `Nums` parts of the worn costume.
struct SetItem {
    int Nums = 0;
    SecondaryAbility ability = SecondaryAbility::ATTACKSPEED;
    int Values = 0;
    HW_RECORD(SetItem, Nums, ability, Values);
};

/// A costume as one character owns it.
struct LightCostumeInfo {
    std::string Name;
    List<CostumeObject> Costume;
};

/// A row of the costume table. A part's position is its number in saves.
struct CostumeInfo {
    std::string Name;         ///< stored in saves; also a term
    std::string Description;  ///< a term
    std::string Icon;
    Rows<CostumeObject> Costume;
    List<SetItem> SetEffect;
    HW_RECORD(CostumeInfo, Name, Description, Icon, Costume, SetEffect);

    /// A part without a flag is not owned.
    LightCostumeInfo Deep(const List<bool>& owned) const;
};

/// The costume collection as it is saved.
struct SaveCostume {
    hw::List<std::string> Name;  ///< the costumes with an owned part
    hw::List<std::string> List;  ///< for each of them its owned parts, "0/2/5"
    std::string EquipName;       ///< empty when none is worn
    HW_RECORD(SaveCostume, Name, List, EquipName);

    void addList(const hw::List<int>& parts, std::string name);
};

/// "tables/costumes".
struct CostumeDatabase {
    Rows<CostumeInfo> costume;
    HW_RECORD(CostumeDatabase, costume);

    const CostumeInfo& get(int index) const { return costume[index]; }
    const CostumeInfo* Get(std::string_view name) const { return costume.named(name); }
    int GetNumber(std::string_view name) const { return costume.positionOf(name); }
};

}  // namespace hw
