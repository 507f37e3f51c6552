/*
 * Keeps a hero's summons in order of arrival, each with a number, so that either can be looked up
 * by the other.
 */
#include "heroes/summon_list.hpp"

#include "towers/d_tower_shoot.hpp"
#include "units/defence_unit.hpp"

namespace hw {

void SummonList::add(Ref<Object> summon) {
    if (numberOf(summon) != kUnlisted) return;
    // An object with both components does not count as a tower.
    const bool isTower = !summon->has<DefenceUnit>() && summon->has<D_TowerShoot>();
    // The number is the list's length before the entry joins, so the first summon gets 0.
    entries.push_back({summon, isTower ? 1 : 0, entries.count()});
}

void SummonList::remove(const Ref<Object>& summon) {
    entries.removeIf([&](const MySommon& entry) { return entry.Sommon == summon; });
}

int SummonList::numberOf(const Ref<Object>& summon) const {
    const auto found = std::ranges::find_if(entries, [&](const MySommon& entry) { return entry.Sommon == summon; });
    return found == entries.end() ? kUnlisted : found->Number;
}

Ref<Object> SummonList::withNumber(int number) const {
    const auto found = std::ranges::find(entries, number, &MySommon::Number);
    return found == entries.end() ? nullptr : found->Sommon;
}

}  // namespace hw
