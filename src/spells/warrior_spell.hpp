#pragma once

#include "spells/slot_spell.hpp"

namespace hw {

class ChainHand;

HW_ENUM(WARRIRSPELLKIND, JUMPBOTTOM, JUMPSLASH, BLOODSLASH, BONEASWAKE, ATTACKRUSH, CHAINSINK);

/// The warrior's six spells: a ground strike, a line of slowing blasts, strikes that steal life, a stunning burst,
/// a dash and chains.
class WarriorSpell : public SlotSpell {
public:
    WARRIRSPELLKIND wARRIRSPELLKIND = WARRIRSPELLKIND::JUMPBOTTOM;
    List<Ref<ChainHand>> Chains;  ///< one for each target
    float Range = 0;              ///< a radius; for the slash line, the speed left to its victims less 0.2

    void describe(Fields& fields) override;
    void SkillAction(Ref<Transform> SendTransform) override;
    CrowdControlReach reach() const override;

private:
    void slam(Vec3 offset);
    void groundStrike();
    void slashLine();
    void stunBurst();

    void bloodSlash();
    Routine BLOODSL();
    void drain(AllUniOBJ& victim);

    void rush();
    Vec3 aimRush();
    Routine ATTACKRUSH();

    void throwChains();
    List<Ref<Transform>> chainTargets() const;
};

}  // namespace hw
