#pragma once

#include <array>

#include "core/item_info.hpp"
#include "units/damage.hpp"

namespace hw {

/// A hero's attack and resistance ratios for one element.
struct PlayerAttribute {
    SpellProperty spellProperty = SpellProperty::NONE;
    float Damage = 0;
    float Armor = 0;

    void init(const PlayerAttribute& source) { *this = source; }
};

/// How many pieces of one equipment set are worn.
struct EquipSetEffect {
    ITEMSEST iTEMSEST = ITEMSEST::NONE;
    int Number = 0;
};

/// The computed stats of any hero, the local one included.
struct OtherPlayerinfo {
    int Damage = 0;            ///< a hit rolls between `Damage` x `Proficiency` and `Damage`
    float Armor = 0;           ///< the share of incoming damage removed, below 0.9
    float CriticalRate = 0;    ///< 0 to 1
    float CriticalDamage = 0;  ///< the share that a critical hit adds
    int HPVALUE = 0;
    float MPVALUE = 0;
    List<PlayerAttribute> playerAttributes{{SpellProperty::FIRE},  {SpellProperty::ICE},  {SpellProperty::POISON},
                                           {SpellProperty::LIGHT}, {SpellProperty::DARK}, {SpellProperty::ELE}};
    float Resistence = 0;   ///< against crowd control, in percent
    float Avoidance = 0;    ///< the chance that an incoming hit misses
    float DamageSpeed = 0;  ///< added to an attack speed of 1
    float MoveSpeed = 0;    ///< added to a movement speed of 10
    float VampireRate = 0;  ///< the chance that a hit drains life
    float Vampire = 0;      ///< the drain's strength
    float AreaRate = 0;     ///< the chance of a splash hit
    float AReaATK = 0;
    float Proficiency = 0;
    float flexibility = 0;  ///< counts between heroes only
    // The shares that come from relics, already included above.
    float RelicsDamage = 0;
    float RelicsArmor = 0;
    float RelicsHp = 0;
    float RelicsMp = 0;
    List<EquipSetEffect> equipSetEffect;

    /// Copies everything but the relic shares and the set tally.
    void init(const OtherPlayerinfo& source);
    /// Not for SpellProperty::NONE.
    PlayerAttribute& attribute(SpellProperty element) { return playerAttributes[toInt(element) - 1]; }
};

/// The summary of a player from which the stats are computed.
struct OtherUserAllInfo {
    int Level = 0;
    int Job = 0;  ///< 1 to 4
    int Gender = 0;
    int Tribe = 0;
    List<UIItemInfo> uIItemInfos;  ///< the equipped items
    std::array<int, 5> Relics{};   ///< counts of the damage, armour, HP, MP and element relics
    List<int> PartLevel;           ///< the kingdom's ten equipment parts; a missing one is at level 0
    std::string Costume;           ///< empty when none is worn
    List<bool> CostumesBool;       ///< which of its parts are owned
};

}  // namespace hw
