#pragma once

#include "raid/unit_spell_abstract.hpp"

namespace hw {

/// A heavy blow on the target, a blast around the caster, a heal of the caster, and a shot of particles.
HW_ENUM(NameSpellKind, PowerAttack, Aswake, Recovery, DirectShoot);

/// The one spell of an elite monster. `Recovery` heals the share `DamageValue` of the owner's full HP.
class NamedSpell : public UnitSpellAbstract {
public:
    NameSpellKind nameSpell = NameSpellKind::PowerAttack;
    Ref<Transform> CurrentTarget;  ///< of the last check that passed the state test

    void describe(Fields& fields) override;

    void InitSpell(Ref<DefenceUnit> SettingUnit) override { bindWithRange(SettingUnit); }
    SkillCommanResult SkillCheck(const UnitStateWithSpell& CurrentState) override;
    void SkillAction() override;

private:
    void strikeTarget() const;
    void healOwner() const;
};

}  // namespace hw
