#pragma once

#include "spells/slot_spell.hpp"

namespace hw {

HW_ENUM(ARCHERPELLKIND, ARROWRAIN, FIREEARTH, HOLDSHOT, POWERSHOT, THUNDERSHOOT, BOOM);

/// The archer's six spells: a rain of arrows, burning ground, a stun shot, a slowing power shot, a thunder shot and
/// explosive charges.
class ArcherSpell : public SlotSpell {
public:
    ARCHERPELLKIND aRCHERPELLKIND = ARCHERPELLKIND::ARROWRAIN;
    List<Ref<Transform>> Thunders;  ///< the thunder shot's strike points, or the charges
    /// The stun shot's radius, the burning ground's less 3, or the speed that the power shot leaves less 0.3.
    float Range = 0;

    void describe(Fields& fields) override;
    void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) override;
    void SkillAction(Ref<Transform> SendTransform) override;
    void DestroySpell() override;
    CrowdControlReach reach() const override;

private:
    void loose(Vec3 offset);
    void burningGround();
    Routine EarthFire();
    void stunShot();
    void powerShot();
    void thunderShot();
    void dropCharge();
};

}  // namespace hw
