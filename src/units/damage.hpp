#pragma once

#include <memory>

#include "platform/base/enums.hpp"
#include "platform/scene/ref.hpp"

namespace hw {

class Object;

/// The element of a hit.
HW_ENUM(SpellProperty, NONE, FIRE, ICE, POISON, LIGHT, DARK, ELE);
/// How a unit dies of a hit.
HW_ENUM(DeathKind, Normal, Explosion, Blood, FlyDeath);
HW_ENUM(UnitState, Ready, Move, Attack, Skill, Hit, Emergency, SkillMove);
/// How a unit attacks: in melee, through a hit object, or by healing.
HW_ENUM(etcClass, Close, Open, Priest);

// Layer masks of the two sides: layer 10, and layers 8 (the hero) and 12.
inline constexpr int kHeroLayer = 8;
inline constexpr int kEnemyLayer = 10;
inline constexpr int kAllyLayer = 12;
inline constexpr int kEnemySide = 1 << kEnemyLayer;
inline constexpr int kPlayerSide = 1 << kHeroLayer | 1 << kAllyLayer;

/// One hit, from attacker to victim. Every victim gets a roll of its own.
struct DamageInfo {
    bool Cri = false;
    float Damage = 0;        ///< before the victim's armour
    float PropertyRate = 0;  ///< the attacker's elemental ratio
    Ref<Object> Who;
    DeathKind GetD = DeathKind::Normal;
    SpellProperty property = SpellProperty::NONE;
};

struct HealInfo {
    bool Cri = false;
    float Damage = 0;  ///< the amount healed
    Ref<Object> Who;
};

/// The source of a damage over time.
struct DotDamageInfo {
    float Critical = 0;         ///< chance of a critical tick, 0 to 1
    float CiriticalDamage = 0;  ///< a critical tick's whole multiplier
    float Damage = 0;
    float PropertyRate = 0;
    Ref<Object> Who;
    int SkillValue = 0;  ///< which of the source's effects; entries merge by this and `Who`
    SpellProperty property = SpellProperty::NONE;
};

/// A running damage over time.
struct DotDamage {
    DotDamageInfo DamageInfo;
    float Tick = 0;      ///< seconds between ticks
    float TickTemp = 0;  ///< seconds since the last one
    int Num = 0;         ///< ticks left
};

/// Victims keep the very entry that they are handed, so those that share one use up its ticks together.
using SharedDot = std::shared_ptr<DotDamage>;

inline SharedDot makeDot(const DotDamageInfo& source = {}, float tick = 0, int ticks = 0) {
    return std::make_shared<DotDamage>(DotDamage{source, tick, 0, ticks});
}

/// What one attacker has dealt to a victim.
struct Aggro {
    Ref<Object> Target;
    float SumDamage = 0;
};

}  // namespace hw
