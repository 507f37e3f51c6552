#pragma once

#include "platform/base/enums.hpp"

// Saves and messages carry these as numbers, so their order is fixed.
namespace hw {

/// The quality of items, spells and loot; also the difficulty level.
HW_ENUM(UIItemQuality, Poor, Common, Uncommon, Rare, Epic, Legendary, CRIME);
/// An equipment slot.
HW_ENUM(ItemType, HELM, SHOULDER, TORSO, ARM, BELT, PANTS, SHOSE, WEAPONE, RING, EARRING);
HW_ENUM(WeaponType, TWOHAND, ONEHAND, BOW, STAFF);
/// An equipment set.
HW_ENUM(ITEMSEST, NONE, ButcherSet, MasterofMana, StormWind, ExtremeAttack);
HW_ENUM(MainAbility, DAMAGE, ARMOR, HPVALUE, MPVALUE);
HW_ENUM(SecondaryAbility, ATTACKSPEED, MOVESPEED, PROFICIENCY, FLEXIBILITY, AVOIDANCE, CRITICALRATE, CRITICALDAMAGE,
        VAMPIRERATE, VAMPIREVOLUME, AREARATE, AREAATK, RESISTANCE, DARKATK, LIGHTATK, FIREATK, ICEKATK, ELEATK,
        POISONATK, DARKARMOR, LIGHTARMOR, FIREARMOR, ICEKARMOR, ELEARMOR, POISONARMOR);
/// The kind of a reward: a material or currency, an item, a spell book, a relic or a costume part.
HW_ENUM(Resource, ETC, ITEM, SPELL, RULICS, COSTUME);

/// The weapon that a job (1 to 4) wields; any other number gives TWOHAND.
constexpr WeaponType weaponOfJob(int job) {
    switch (job) {
        case 2: return WeaponType::BOW;
        case 3: return WeaponType::ONEHAND;
        case 4: return WeaponType::STAFF;
        default: return WeaponType::TWOHAND;
    }
}

}  // namespace hw
