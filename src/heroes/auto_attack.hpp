#pragma once

#include "spells/abstract_spell.hpp"

namespace hw {

/// The base of the jobs' automatic attacks, the combo skill of the fifth slot. Seven pieces of the job's
/// equipment set add an extra to it.
class AutoAttack : public AbstractSpell {
public:
    void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) override;
    void SkillLevelUp(int Level) override;

protected:
    virtual bool logsLevelUps() const { return true; }
    /// Applies a hit that may steal life, and then rolls the owner's splash. For an owner that deals hits.
    void strikeWithProcs(AllUniOBJ& victim, const DamageInfo& hit) const;
    void rollSplash() const;
};

}  // namespace hw
