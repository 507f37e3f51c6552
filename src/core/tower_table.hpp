#pragma once

#include "core/table.hpp"
#include "core/unit_stats.hpp"

namespace hw {

/// A tower's own copy of its row's numbers, which its class steps change.
struct TowerSinfo {
    SpellProperty Property = SpellProperty::NONE;
    int AttackRange = 0;
    float AttackCoolTime = 0;
    DeathKind kind = DeathKind::Normal;
};

/// The class steps of a tower.
struct TowerQuality {
    Rows<Ref<Object>> Step_Object;  ///< the template of each step
    Rows<std::string> Step;         ///< the terms of the classes
    HW_RECORD(TowerQuality, Step_Object, Step);
};

/// One kind of tower or trap.
struct TowerStat {
    std::string Name;  ///< also a term
    int Level = 0;
    TowerType towerType = TowerType::Speed_1;
    float AttackCoolTime = 0;  ///< seconds
    int AttackRange = 0;       ///< a squared distance
    std::string Icon;
    float LocalPosY = 0;
    DeathKind kind = DeathKind::Normal;  ///< how its victims die
    SpellProperty Property = SpellProperty::NONE;
    TowerQuality TowerObject;
    HW_RECORD(TowerStat, Name, Level, towerType, AttackCoolTime, AttackRange, Icon, LocalPosY, kind, Property,
              TowerObject);

    TowerSinfo Deep() const { return {Property, AttackRange, AttackCoolTime, kind}; }
};

/// "tables/towers": the shooting towers, then the traps at 12 to 17.
struct TowerDataBase {
    Rows<TowerStat> items;
    HW_RECORD(TowerDataBase, items);

    const TowerStat& get(int index) const { return items[index]; }
    const TowerStat* GetByID(std::string_view name) const { return items.named(name); }
};

}  // namespace hw
