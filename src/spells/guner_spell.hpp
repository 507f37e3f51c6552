#pragma once

#include "spells/slot_spell.hpp"

namespace hw {

HW_ENUM(GUNSPELLKIND, FASTBULLET, LAGERBULLET, MULTIBULLET, POWERBULLET, SCREWBULLET, GUNTOWER);

/// The gunner's six spells: two volleys whose particles hurt, a slowing laser, a blast that knocks back, a second
/// of shots all around, and a turret, which is the spell's own object.
class GunerSpell : public SlotSpell {
public:
    GUNSPELLKIND gUNSPELLKIND = GUNSPELLKIND::FASTBULLET;
    float Range = 0;  ///< how wide and long the laser is, or the seconds between the screw shot's pulses

    void describe(Fields& fields) override;
    void checkData() override;
    void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) override;
    void SkillAction(Ref<Transform> SendTransform) override;
    void DestroySpell() override;
    void SkillQualityUp(UIItemQuality) override {}
    CrowdControlReach reach() const override;

private:
    void fire();
    void laserShot();
    void powerShot();
    float blastPush() const { return quality() * 0.5f + 2; }
    void screwShot();
    Routine SCREW();
    void placeTurret();
    void startTurret() const;
};

}  // namespace hw
