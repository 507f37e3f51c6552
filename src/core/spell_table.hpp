#pragma once

#include "core/item_kinds.hpp"
#include "core/table.hpp"
#include "units/damage.hpp"

namespace hw {

/// The casting animation that a hero plays.
HW_ENUM(HowAnimation, WHEELWIND, ARROW, BULLET, MAGICMISSILE, MOVESKILL, JUMPBOTTOM, JUMPSLASH, BLOODSLASH, BONEASWAKE,
        ATTACKRUSH, ARROWRAIN, FIREEARTH, HOLDSHOT, POWERSHOT, THUNDERSHOOT, FASTBULLET, LAGERBULLET, MULTIBULLET,
        POWERBULLET, SCREWBULLET, METEOR, LIGHTINGCLOUD, FIRERAIN, FIREBREATH, ICESPIKE, BUFF, SHADOWBURST, INSTALL,
        INNER, SHOOTGUN);

/// One hero spell. Its position in the table is its identity in saves.
struct PlayerSpellInfo {
    std::string Name;
    std::string Description;
    float Cooldown = 0;  ///< seconds
    float MPCost = 0;
    std::string Icon;
    int RequestLevel = 0;         ///< the hero level needed
    float DistanceAction = 0;     ///< how near the target must be
    float DamageinCreaseNum = 0;  ///< damage added per spell level
    float RetentionTime = 0;      ///< how long its effect lasts
    float SkillActionTimes = 0;
    hw::HowAnimation HowAnimation = hw::HowAnimation::WHEELWIND;
    Rows<Ref<Object>> skillObject;  ///< its templates, by quality
    HW_RECORD(PlayerSpellInfo, Name, Description, Cooldown, MPCost, Icon, RequestLevel, DistanceAction,
              DamageinCreaseNum, RetentionTime, SkillActionTimes, HowAnimation, skillObject);
};

/// The player's state of one spell.
struct SpellSave {
    int Numbers = 0;
    int skillLevel = 1;  ///< 1 to 100
    UIItemQuality SpellQuality = UIItemQuality::Poor;

    SpellSave() = default;
    explicit SpellSave(int quality) : SpellQuality(static_cast<UIItemQuality>(quality)) {}
};

/// A description of a spell for designers' tables; no rule reads it.
struct UISpellInfo {
    std::string Name;
    std::string Description;
    float Range = 0;
    float Cooldown = 0;
    float CastTime = 0;
    float MPCost = 0;
    float RetentionTime = 0;
    int SummonNumber = 0;
    bool WideArea = false;
    std::string Icon;
    SpellProperty property = SpellProperty::NONE;
    Ref<Object> skillObject;
    HW_RECORD(UISpellInfo, Name, Description, Range, Cooldown, CastTime, MPCost, RetentionTime, SummonNumber, WideArea,
              Icon, property, skillObject);
};

/// The spells of one job, "tables/spells:warrior"; row 0 is the automatic attack.
struct PlayerSpellDatabase {
    Rows<PlayerSpellInfo> spells;
    HW_RECORD(PlayerSpellDatabase, spells);

    const PlayerSpellInfo& Get(int index) const { return spells[index]; }
    const PlayerSpellInfo* Get(std::string_view name) const { return spells.named(name); }
    int GetNumber(std::string_view name) const { return spells.positionOf(name); }
};

}  // namespace hw
