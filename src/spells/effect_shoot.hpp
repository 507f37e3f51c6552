#pragma once

#include "spells/abstract_spell.hpp"

namespace hw {

/// A spell that can be bound and levelled but not cast; no table row uses it.
class EFFECT_SHOOT : public AbstractSpell {
public:
    void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) override;
    void SkillLevelUp(int Level) override;
    void SkillAction(Ref<Transform>) override { refuse("SkillAction"); }
    void DestroySpell() override { refuse("DestroySpell"); }
    void SkillStop() override { refuse("SkillStop"); }
};

}  // namespace hw
