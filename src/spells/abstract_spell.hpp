#pragma once

#include "core/spell_table.hpp"
#include "platform/scene/component.hpp"
#include "units/all_uni_obj.hpp"

namespace hw {

class PlayerInfo;

/// Who owns a spell: the local hero, one whose spells only show, a realtime opponent, or the simulated one.
HW_ENUM(StateCharacter, USER, ALLY, ARENA, ARENAAUTO);
/// The extra that seven pieces of a set add to an automatic attack.
HW_ENUM(setSkill, WarriorCombo, GunnerCombo, ArcherCombo, WizzardCombo);

/// The running values of one spell object.
struct getSpell {
    float Duration = 0;
    std::string Name;            ///< of its row
    float DamageIncreasNum = 0;  ///< the extra value that its hits carry
};

/// The base of every spell and automatic attack. Its object is a child of the caster, which binds it once
/// and fires it from a clip event.
class AbstractSpell : public Component {
public:
    // Authored.
    Ref<Object> PostEffect;  ///< belongs to the spell, but may live outside it
    float StandardDamage = 0;
    bool PosImportSpell = false;  ///< it is aimed at a target's position
    int QualityValue = 0;         ///< what its quality adds to counts, radii or seconds
    float DamageIncres = 0;       ///< extra value for each level
    float SkillActionTimes = 0;   ///< how long the cast holds its caster
    HowAnimation howAnimation = HowAnimation::WHEELWIND;
    SpellProperty spellProperty = SpellProperty::NONE;
    DeathKind kind = DeathKind::Normal;

    // Set as it is bound.
    StateCharacter Cstate = StateCharacter::USER;
    Ref<PlayerInfo> player;  ///< the owner, if that is the local hero
    Ref<AllUniOBJ> Others;   ///< any other owner
    Ref<Transform> OthersTransform;
    int Number = 0;  ///< its slot
    int Levels = 0;
    float Cooldown = 0;
    float MPCost = 0;
    float Distance = 0;  ///< from which the simulated opponent casts it
    hw::getSpell getSpell;

    void describe(Fields& fields) override;

    virtual void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) = 0;
    /// One cast; `Player` is the caster.
    virtual void SkillAction(Ref<Transform> Player) = 0;
    virtual void DestroySpell() = 0;
    virtual void SkillLevelUp(int Level) = 0;
    /// Cuts the running cast.
    virtual void SkillStop() = 0;
    virtual void SetEquipEffect(setSkill /*SkillEffect*/, bool /*Able*/) {}

    /// One hit of this spell, rolled by its owner; an empty one if it has none.
    DamageInfo FixedATK();
    /// The owner.
    Ref<Transform> getTransform() const;

protected:
    void SettingState(Ref<Transform> Me, bool Im_Enemy);
    /// The first step of every `SettingSkill`: takes the owner, the slot and what all spells copy from their row.
    void bindRow(const PlayerSpellInfo& row, int number, Ref<Transform> owner, bool isEnemy);
    /// The local player's level of this spell, whoever owns it.
    int savedLevel() const;
    void SpellDestroy() { stop(handle); }

    Ref<Transform> Target;
    RoutineHandle handle;
};

}  // namespace hw
