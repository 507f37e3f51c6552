#pragma once

#include "core/item_info.hpp"
#include "core/spell_table.hpp"

namespace hw {

class Image;
class Text;

/// One reward of a run, credited when the run ends.
struct SaveReward {
    UIItemInfo iItemInfo;   ///< ITEM: the rolled item
    SpellSave playerSpell;  ///< SPELL: only its quality counts
    Resource resourceType = Resource::ETC;
    std::string Name;  ///< ETC, RULICS: the row's name
    int costume = 0;   ///< SPELL, COSTUME: the row's position
    int Num = 0;       ///< ETC, RULICS: the count; COSTUME: the part
};

/// The widgets of the result window.
struct ShowReward {
    List<Ref<Image>> _Rewards;
    Ref<Text> CompleteTime;
    Ref<Text> CompleteDamage;
    Ref<Text> AllyEXP;
    Ref<Text> AllyDamageDamage;
    Ref<Text> NextDungeon;
    HW_RECORD(ShowReward, _Rewards, CompleteTime, CompleteDamage, AllyEXP, AllyDamageDamage, NextDungeon);
};

}  // namespace hw
