#pragma once

#include "raid/unit_spell_abstract.hpp"

namespace hw {

class ParticleSystem;

/// A monster's spell whose particles curve towards `CurrentTargets`, at any range.
class particleHoming : public UnitSpellAbstract {
public:
    float speed = 0;  ///< the strength of the steering
    float maxSpeed = 0;
    float homingDelay = 0;  ///< the greater, the slower a particle turns

    void describe(Fields& fields) override;
    void awake() override;
    void lateUpdate() override;

    void InitSpell(Ref<DefenceUnit> SettingUnit) override;
    SkillCommanResult SkillCheck(const UnitStateWithSpell& CurrentState) override;
    void SkillAction() override;

private:
    Ref<ParticleSystem> _ps_system;
    Vec3 LocalPos{0};  ///< where on its owner it is fired from
};

}  // namespace hw
