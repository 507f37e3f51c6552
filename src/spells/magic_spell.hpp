#pragma once

#include "spells/slot_spell.hpp"

namespace hw {

HW_ENUM(MAGICSPELLKIND, METEOR, LIGHTINGCLOUD, FIRERAIN, FIREBREATH, ICESPIKE, SHADOWBURST);

/// The wizard's six spells: a meteor, a lightning cloud, a rain of fire, a fire breath, ice spikes and a shadow
/// burst. Their routines end when the spell's object is hidden.
class MagicSpell : public SlotSpell {
public:
    MAGICSPELLKIND mAGICSPELLKIND = MAGICSPELLKIND::METEOR;
    List<Ref<Transform>> Direct;  ///< the cloud's bolts
    float Rage = 0;               ///< a radius; for the breath, also the most targets

    void describe(Fields& fields) override;
    void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) override;
    void SkillAction(Ref<Transform> SendTransform) override;
    void METEOR_ATTACK();  ///< clip event
    CrowdControlReach reach() const override;

private:
    /// Leaves the spell in the world at a point, at the height of the caster's feet plus `height`.
    void showAt(Vec3 point, float height = 0);
    Vec3 aimedSpot() const;

    void meteor();
    void iceSpike();
    float iceSeconds() const { return quality() * 0.5f + 2; }
    float burstPush() const { return quality() + 5; }
    Routine LightningCloud(float DisableTime);
    /// Tells whether the cloud pauses after this bolt.
    bool dropBolt(Transform& bolt, const Colliders& found);
    Routine FIREBREATH(float DisableTime);
    Routine SHADOWBURST();
    void burst();
};

}  // namespace hw
