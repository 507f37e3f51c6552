/*
 * Plain records that hold values and references to scene objects and widgets; the one method
 * refills its own record.
 */
#pragma once

#include "core/spell_table.hpp"
#include "core/unit_stats.hpp"

// Records for trying out units and stage screens. No rule of the game reads them.
namespace hw {

class ClipAnimator;
class Image;
class NavAgent;
class Text;

struct PlayerStat {
    std::string Name;
    int Level = 0;
    float Attack = 0, Armor = 0, Health = 0, CriticalRate = 0, CriticalAttack = 0, AttackTimer = 0;
    float HealthRecovery = 0, MoveSpeed = 0, Attributes = 0, Resistance = 0;
    int AttackRange = 0;
    std::string Icon;
    UIItemQuality Quailty = UIItemQuality::Poor;
    // The type is qualified because the field has the same name and hides it inside the struct.
    hw::UIJobType UIJobType = hw::UIJobType::Archer;
    Ref<ClipAnimator> animator;
    Ref<Object> Target, OriginTarget;
    Ref<NavAgent> agent;
    List<PlayerSpellInfo> playerSpells;
};

/// A status effect on a unit.
struct StatusList {
    std::string Name;
    SpellProperty property = SpellProperty::NONE;
    int Count = 0;
    int Damage = 0;
    float TimeDelta = 0;

    // Assigns a fresh record over this one, so TimeDelta, which is not listed, goes back to 0. The
    // arguments come in another order than the fields: damage 5 and count 2 become {name, element,
    // 2, 5}.
    void statusList(int damage, float /*duration*/, std::string name, int count, SpellProperty element) {
        *this = {std::move(name), element, count, damage};
    }
};

struct DetailItem {
    List<Ref<Image>> Icon;
    Ref<Text> CompleteTime, CompleteDamage, AllyEXP, AllyDamageDamage;
};

struct Stage_Content {
    Ref<Object> Icon, Title, Content, Power, CurrentMap, rewardLists;
};

struct StepMonster {
    List<Ref<Object>> Monster;
};

}  // namespace hw
