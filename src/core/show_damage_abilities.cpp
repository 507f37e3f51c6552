/*
 * Rolls the secondary abilities of equipment: which kinds an item carries, how much each is worth
 * at the item's quality, and a random performance factor. poolOf supplies a slot's candidates,
 * drawKinds picks from them, and withValues turns the picked kinds into finished entries.
 * ReturnItem and WeaponReturnItem run that chain for a new item and log the result, while
 * ItemAdjust runs it for offers that take account of the abilities already held. For a new item
 * the quality's number serves twice, as the count of abilities and as the multiplier of their
 * values.
 */
#include "core/show_damage.hpp"
#include "platform/base/log.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

using enum SecondaryAbility;
using Abilities = List<SecondaryAbility>;

const Abilities AttackStat{DARKATK, LIGHTATK, FIREATK, ICEKATK, ELEATK, POISONATK};
const Abilities ArmorStat{DARKARMOR, LIGHTARMOR, FIREARMOR, ICEKARMOR, ELEARMOR, POISONARMOR};

constexpr int kFixedAbilities = 2;
constexpr int kMostRepeats = 2;
constexpr int kSmithOffers = 3;

/// What a slot's items can roll. A new item always takes the first of its own abilities, in order.
struct AbilityPool {
    Abilities own;
    // Slots that name no second entry in poolOf keep this default and roll armour elements.
    const Abilities* elemental = &ArmorStat;

    // Own abilities come first, so that indexes below drawKinds' fixed count land on them. With
    // five own and six elemental kinds the pool has 11 entries.
    Abilities all() const {
        Abilities pool = own;
        pool.insert(pool.end(), elemental->begin(), elemental->end());
        return pool;
    }
};

AbilityPool poolOf(ItemType type) {
    switch (type) {
        case ItemType::HELM: return {{AVOIDANCE, VAMPIRERATE, PROFICIENCY, VAMPIREVOLUME, AREARATE}, &AttackStat};
        case ItemType::SHOULDER: return {{AREARATE, RESISTANCE, AVOIDANCE, CRITICALDAMAGE, VAMPIREVOLUME}, &AttackStat};
        case ItemType::TORSO: return {{PROFICIENCY, RESISTANCE, AVOIDANCE, AREAATK, VAMPIREVOLUME}};
        case ItemType::ARM: return {{AREARATE, RESISTANCE, ATTACKSPEED, CRITICALRATE, VAMPIRERATE}, &AttackStat};
        case ItemType::BELT: return {{PROFICIENCY, AREARATE, MOVESPEED, CRITICALDAMAGE, AREAATK}};
        case ItemType::PANTS: return {{MOVESPEED, RESISTANCE, PROFICIENCY, CRITICALRATE, CRITICALDAMAGE}};
        case ItemType::SHOSE: return {{MOVESPEED, PROFICIENCY, VAMPIRERATE, VAMPIREVOLUME, AREAATK}};
        case ItemType::WEAPONE:
            return {{ATTACKSPEED, PROFICIENCY, CRITICALRATE, CRITICALDAMAGE, VAMPIRERATE}, &AttackStat};
        case ItemType::RING: return {{MOVESPEED, PROFICIENCY, CRITICALRATE, AREARATE, VAMPIRERATE}, &AttackStat};
        case ItemType::EARRING: return {{CRITICALRATE, AREARATE, RESISTANCE, CRITICALDAMAGE, VAMPIREVOLUME}};
    }
    return {};
}

/// The first `fixed` kinds are the pool's first. A draw that would repeat a kind once too often ends the
/// roll and leaves attack speed in the rest.
Abilities drawKinds(const AbilityPool& source, int count, int fixed) {
    reseedFromClock();
    const Abilities pool = source.all();
    Abilities kinds;
    for (int i = 0; i < count; ++i) {
        // A helm with a count of 4 takes AVOIDANCE and VAMPIRERATE at i = 0 and 1, then makes two
        // draws over all 11 entries, which may hit those two again.
        const SecondaryAbility kind = pool[i < fixed ? i : dice().range(0, pool.count())];
        if (std::ranges::count(kinds, kind) >= kMostRepeats) break;
        kinds.push_back(kind);
    }
    // A negative count would turn into a huge size in the cast, so it is raised to zero first.
    kinds.resize(static_cast<std::size_t>(std::max(count, 0)), ATTACKSPEED);
    return kinds;
}

List<SCONDARYAB> withValues(const Abilities& kinds, UIItemQuality quality) {
    List<SCONDARYAB> abilities;
    for (const SecondaryAbility kind : kinds)
        abilities.push_back(
            {kind, ShowDamage::SecondAblityString(kind, toInt(quality)), ShowDamage::rollPerformance()});
    return abilities;
}

List<SCONDARYAB> logged(List<SCONDARYAB> abilities) {
    for (const SCONDARYAB& ability : abilities) Log::info("{}:{}", enumName(ability.second), ability.ItemPerformance);
    return abilities;
}

// SecondAblityString multiplies this by the quality: at quality 3, FIREATK comes to 60 * 3 = 180,
// FIREARMOR to 90, CRITICALDAMAGE to 9 and ATTACKSPEED to 6. The range test depends on the order
// of the enumeration.
int baseValue(SecondaryAbility ability) {
    if (ability < ATTACKSPEED || ability > POISONARMOR) return 0;
    if (ArmorStat.contains(ability)) return 30;
    if (AttackStat.contains(ability)) return 60;
    if (ability == CRITICALDAMAGE || ability == VAMPIREVOLUME || ability == AREAATK) return 3;
    return ability == ATTACKSPEED ? 2 : 1;
}

}  // namespace

// Raising the lowest index cuts off the front entries of RandomVs. It must stay below the list's
// count, or no index is left to draw.
float ShowDamage::rollPerformance(int lowest) {
    return RandomVs[dice().range(lowest, RandomVs.count())];
}

// Quality 0 counts as 1, since a plain product would make its abilities worthless.
float ShowDamage::SecondAblityString(SecondaryAbility ability, int quality) {
    return static_cast<float>(saturatedProduct(baseValue(ability), quality == 0 ? 1 : quality));
}

List<SecondaryAbility> ShowDamage::WhatSecondAblity(ItemType type, int count) {
    // Weapons have abilities of their own only through the weapon form.
    return drawKinds(type == ItemType::WEAPONE ? AbilityPool{} : poolOf(type), count, kFixedAbilities);
}

// The weapon type is not read, so all weapons share one pool.
List<SecondaryAbility> ShowDamage::WhatSecondAblity(WeaponType, int count) {
    return drawKinds(poolOf(ItemType::WEAPONE), count, kFixedAbilities);
}

List<SCONDARYAB> ShowDamage::ReturnItem(UIItemQuality quality, ItemType type) {
    return logged(withValues(WhatSecondAblity(type, toInt(quality)), quality));
}

List<SCONDARYAB> ShowDamage::WeaponReturnItem(UIItemQuality quality, WeaponType type) {
    return logged(withValues(WhatSecondAblity(type, toInt(quality)), quality));
}

List<SCONDARYAB> ShowDamage::ItemAdjust(UIItemQuality quality, ItemType type, const List<SCONDARYAB>& held) {
    AbilityPool pool = poolOf(type);
    // A kind held twice leaves the slot's own list. The elemental list is shared and const, so its
    // kinds stay eligible however often they are held.
    pool.own.removeIf(
        [&held](SecondaryAbility kind) { return std::ranges::count(held, kind, &SCONDARYAB::second) >= kMostRepeats; });
    return withValues(drawKinds(pool, kSmithOffers, 0), quality);
}

}  // namespace hw
