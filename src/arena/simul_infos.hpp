#pragma once

#include "arena/other_playerinfo.hpp"
#include "backend/character_attri_bute.hpp"

namespace hw {

/// Another player's hero, as the simulated arenas fight it.
struct SimulInfos {
    List<int> Spell = List<int>(4, -1);  ///< rows of the job's spell table; -1 for an empty slot
    List<int> SpellLevel = List<int>(4, 0);
    List<int> SpellQualtiy = List<int>(4, 0);
    int WeaponeSpellLevel = 0;  ///< of the automatic attack
    int WeaponeSpellQuality = 0;
    std::string WeaponeName;  ///< the weapon's model; empty for none
    std::string Costume;      ///< empty for none
    List<bool> CosTumeBool;   ///< which of its parts are owned
    hw::CharacterAttriBute CharacterAttriBute;
    OtherPlayerinfo playerDetail;
};

}  // namespace hw
