#pragma once

#include "core/table.hpp"
#include "core/unit_stats.hpp"

namespace hw {

/// One kind of unit.
struct unitstats {
    std::string Name;       ///< the key by which a unit finds its row
    float AttackTimer = 0;  ///< seconds between attacks
    float MoveSpeed = 0;
    int PatrollRange = 0;  ///< a squared distance
    std::string Icon;
    hw::UIJobType UIJobType = hw::UIJobType::Archer;
    SpellProperty Property = SpellProperty::NONE;  ///< the element of its attacks
    HW_RECORD(unitstats, Name, AttackTimer, MoveSpeed, PatrollRange, Icon, UIJobType, Property);

    unitInfos Deep() const { return {AttackTimer, MoveSpeed, PatrollRange, Property}; }
};

/// One of the unit tables: "tables/enemies", "tables/elites", "tables/humans", "tables/units".
struct UIUnitDataBase {
    Rows<unitstats> items;
    HW_RECORD(UIUnitDataBase, items);

    const unitstats& Get(int index) const { return items[index]; }
    const unitstats* GetByID(std::string_view name) const { return items.named(name); }
    int getByNumber(std::string_view name) const { return items.positionOf(name); }
    List<const unitstats*> getState() const {
        List<const unitstats*> rows;
        for (const unitstats& row : items) rows.push_back(&row);
        return rows;
    }
};

}  // namespace hw
