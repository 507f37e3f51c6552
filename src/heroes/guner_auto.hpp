#pragma once

#include "heroes/auto_attack.hpp"

namespace hw {

class BlessedShield;

/// The gunner's automatic attack: a burst of shots, which are its object's particles, and a recoil. The set effect
/// adds a blast that throws back those nearby.
class GunerAuto : public AutoAttack {
public:
    List<Ref<BlessedShield>> Cube;  ///< shields that are destroyed with it
    bool OneSetEffect = false;

    void describe(Fields& fields) override;
    void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) override;
    void SkillAction(Ref<Transform> Player) override;
    void SetEquipEffect(setSkill skill, bool Effect) override;
    void DestroySpell() override;

private:
    Routine SHOOTGUN();
    void SetNuberk();
};

}  // namespace hw
