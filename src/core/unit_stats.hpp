#pragma once

#include "platform/scene/record.hpp"
#include "units/damage.hpp"

namespace hw {

/// A unit's class, which selects its growth rates.
HW_ENUM(UIJobType, Archer, Mage, Spear, Sword, Cavalry, Sige, Priest);
/// A tower's class, from the hardest hitting to the weakest.
HW_ENUM(TowerType, Speed_1, Speed_2, Speed_3, Speed_4, Speed_5, Speed_6, Speed_7);

/// A unit's stats at one level.
struct XPStat {
    int Damage = 0;
    int HP = 0;
    float Armor = 0;           ///< the share of incoming damage removed
    float MagicDamage = 0;     ///< elemental bonus ratio
    float MagicArmor = 0;      ///< elemental resistance
    float CriticalRate = 0;    ///< 0 to 1
    float CriticalDamage = 0;  ///< extra damage factor of a critical hit
    int EXP = 0;               ///< what killing it earns
    HW_RECORD(XPStat, Damage, HP, Armor, MagicDamage, MagicArmor, CriticalRate, CriticalDamage, EXP);
};

/// A tower's or trap's stats at one level.
struct TowerXP {
    float CriticalRate = 0;
    float CriticalDamage = 0;
    float MagicDamage = 0;
    float Armor = 0;
    int Damage = 0;
    int HP = 0;
    HW_RECORD(TowerXP, CriticalRate, CriticalDamage, MagicDamage, Armor, Damage, HP);
};

/// A unit's own copy of its row's motion data, for slows and speed-ups to change.
struct unitInfos {
    float AttackTimer = 0;
    float MoveSpeed = 0;
    int PatrollRange = 0;
    SpellProperty Property = SpellProperty::NONE;
};

}  // namespace hw
