/*
 * Checks whether an elite's spell may be cast, then carries it out. SkillCheck remembers the
 * target that SkillAction later strikes, so a check that passes the state test has to come before
 * a PowerAttack; Recovery needs no target and skips the distance test.
 */
#include "raid/named_spell.hpp"

#include "platform/scene/fields.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {

HW_COMPONENT(NamedSpell);

void NamedSpell::describe(Fields& fields) {
    UnitSpellAbstract::describe(fields);
    HW_FIELDS(nameSpell);
}

SkillCommanResult NamedSpell::SkillCheck(const UnitStateWithSpell& CurrentState) {
    Reason = SkillCommanResult::Others;
    if (!MyState.contains(CurrentState.State)) return SkillCommanResult::MissMatchState;
    CurrentTarget = CurrentState.Target;
    const bool reaches =
        nameSpell == NameSpellKind::Recovery || (CurrentTarget && CurrentState.Distance <= SmartDistanc);
    return Reason = reaches ? SkillCommanResult::Sucess : SkillCommanResult::Distance;
}

void NamedSpell::SkillAction() {
    object().setActive(true);
    switch (nameSpell) {
        case NameSpellKind::PowerAttack: return strikeTarget();
        case NameSpellKind::Aswake:
            return forEachInSphere(areaCenter(), Range, foeMask(), std::numeric_limits<int>::max(),
                                   [this](AllUniOBJ& victim) { victim.NormalHit(getDamage(), false); });
        case NameSpellKind::Recovery: return healOwner();
        case NameSpellKind::DirectShoot: return;  // its particles hurt on contact
    }
}

void NamedSpell::strikeTarget() const {
    // SmartDistanc is a squared length: 9 means 3 units. The reach is measured again because the
    // target may have moved since the check.
    if (!isOnField(CurrentTarget) || squaredDistance(Units->position(), CurrentTarget->position()) > SmartDistanc)
        return;
    if (const Ref<AllUniOBJ> victim = CurrentTarget->get<AllUniOBJ>()) victim->NormalHit(getDamage(), false);
}

void NamedSpell::healOwner() const {
    const bool critical = dice().value() < Units->xPStat.CriticalRate;
    // With OriHP 2000 and DamageValue 0.1 the heal is 200, or 300 if critical at a CriticalDamage
    // of 1.5.
    const float amount = Units->OriHP * DamageValue;
    Units->getHeal({critical, critical ? amount * Units->xPStat.CriticalDamage : amount, Units->transform()});
}

}  // namespace hw
