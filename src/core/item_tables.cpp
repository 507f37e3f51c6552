/*
 * Finds equipment rows by id, or by slot combined with either a quality or the PvP flag. The slot
 * lookups differ only in the test they pass to firstOfSlot, and the overloads without a weapon
 * kind take it from the local hero's job.
 */
#include "core/item_tables.hpp"

#include "core/gamemanger.hpp"

namespace hw {
namespace {

template <class Predicate>
const UIItemInfo* firstOfSlot(const Rows<UIItemInfo>& items, ItemType type, WeaponType preferred, Predicate fits) {
    const auto suits = [&](const UIItemInfo& row) { return row.EquipType == type && fits(row); };
    // Weapons get two passes. If a Rare bow is wanted and the table has only a Rare staff, the
    // first pass finds nothing and the second returns the staff. For other slots the preferred
    // kind is ignored.
    if (type == ItemType::WEAPONE) {
        const auto isPreferred = [&](const UIItemInfo& row) { return suits(row) && row.weaponType == preferred; };
        if (const UIItemInfo* weapon = items.first(isPreferred)) return weapon;
    }
    return items.first(suits);
}

// The job is read at each call, so the result follows a change of job. For anyone but the local
// hero, pass the weapon kind explicitly.
WeaponType localWeapon() {
    return weaponOfJob(hub().attriBute.Job);
}

}  // namespace

const UIItemInfo* UIItemDatabase::GetByID(int id) const {
    return items.first([id](const UIItemInfo& row) { return row.ID == id; });
}

const UIItemInfo* UIItemDatabase::GetbyType(ItemType type, UIItemQuality quality) const {
    return GetbyType(type, quality, localWeapon());
}

const UIItemInfo* UIItemDatabase::GetbyType(ItemType type, UIItemQuality quality, WeaponType preferred) const {
    return firstOfSlot(items, type, preferred, [quality](const UIItemInfo& row) { return row.Quality == quality; });
}

const UIItemInfo* UIItemDatabase::getByPVP(ItemType type) const {
    return getByPVP(type, localWeapon());
}

const UIItemInfo* UIItemDatabase::getByPVP(ItemType type, WeaponType preferred) const {
    return firstOfSlot(items, type, preferred, [](const UIItemInfo& row) { return row.PVP; });
}

}  // namespace hw
