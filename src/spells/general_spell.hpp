#pragma once

#include "spells/slot_spell.hpp"

namespace hw {

/// The last three do nothing, and no row uses them.
HW_ENUM(GeneralKind, CIRITICALBUFF, DAMAGEBUFF, SPEEDBUFF, HEALBUFF, TOTEMARMOR, TOTEMWATER, TOTEMFIRE, BURNAREA);

/// The spells that every job has: three buffs, a heal over time and an armour totem. The simulated opponent's buffs
/// only show.
class GeneralSpell : public SlotSpell {
public:
    GeneralKind generalKind = GeneralKind::CIRITICALBUFF;
    float Rage = 0;           ///< the totem's radius
    bool parentNull = false;  ///< it does not follow its owner

    void describe(Fields& fields) override;
    void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) override;
    void SkillAction(Ref<Transform> SendTransform) override;
    void SkillStop() override {}
    void DestroySpell() override;

private:
    float strength() const { return getSpell.DamageIncreasNum; }
    void endEffect();

    Routine buff(float DisableTime);
    Routine HEAL(float DisableTime);
    void healOnce();
    Routine TOTEMARMOR(float DisableTime);
    void restoreAllies() const;

    List<Ref<Object>> allies_;  ///< all that have stood by the running totem
};

}  // namespace hw
