#pragma once

#include "core/item_info.hpp"
#include "core/table.hpp"

namespace hw {

/// The equipment table, "tables/items". Lookups give null when no row fits.
struct UIItemDatabase {
    Rows<UIItemInfo> items;
    HW_RECORD(UIItemDatabase, items);

    const UIItemInfo& Get(int index) const { return items[index]; }
    const UIItemInfo* GetByName(std::string_view name) const { return items.named(name); }
    const UIItemInfo* GetByID(int id) const;

    /// The first row of a slot and quality; for a weapon, one of the local hero's kind if there is one.
    const UIItemInfo* GetbyType(ItemType type, UIItemQuality quality) const;
    const UIItemInfo* GetbyType(ItemType type, UIItemQuality quality, WeaponType preferred) const;
    /// The same among the PvP rows, whatever their quality.
    const UIItemInfo* getByPVP(ItemType type) const;
    const UIItemInfo* getByPVP(ItemType type, WeaponType preferred) const;
};

/// The table of materials and currencies, "tables/materials".
struct UIItemETCDatabase {
    Rows<itemETCinfo> items;
    HW_RECORD(UIItemETCDatabase, items);

    const itemETCinfo& Get(int index) const { return items[index]; }
    const itemETCinfo* GetByID(std::string_view name) const { return items.named(name); }
};

}  // namespace hw
