#pragma once

#include "heroes/auto_attack.hpp"

namespace hw {

/// The warrior's automatic attack: a whirl that sweeps forward and strikes twice on the way. The set effect adds
/// four sword strikes at random foes nearby.
class WarriorAuto : public AutoAttack {
public:
    List<Ref<Transform>> Cube;  ///< the effects of the set's strikes
    float TwoAttackRate = 0;    ///< percent chance that a strike of the sweep comes twice
    float AttackRange = 0;
    bool TwoSetEffect = false;

    void describe(Fields& fields) override;
    void SkillAction(Ref<Transform> Player) override;
    void SetEquipEffect(setSkill skill, bool Effect) override;
    void SkillStop() override { object().setActive(false); }
    void DestroySpell() override;

private:
    Routine WHEELWIND();
    void strikeAround() const;
    void setBurst();
    void showSword(int index, Vec3 spot) const;
};

}  // namespace hw
