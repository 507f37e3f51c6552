#pragma once

#include "spells/slot_spell.hpp"

namespace hw {

/// A cast of the last three does nothing, and no row uses them.
HW_ENUM(GeneralKind, CIRITICALBUFF, DAMAGEBUFF, SPEEDBUFF, HEALBUFF, TOTEMARMOR, TOTEMWATER, TOTEMFIRE, BURNAREA);

/// The spells that every job has: three buffs, a heal over time and an armour totem. The simulated opponent's buffs
/// only show.
class GeneralSpell : public SlotSpell {
public:
    GeneralKind generalKind = GeneralKind::CIRITICALBUFF;
    float Rage = 0;               ///< the totem's radius
    bool parentNull = false;      ///< it does not follow its owner
    List<Ref<Transform>> Direct;  ///< the water totem's orbs; the third child of each is its blast
    std::string SecondAudioClip;  ///< of an orb that sets off

    void describe(Fields& fields) override;
    void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) override;
    void SkillAction(Ref<Transform> SendTransform) override;
    void SkillStop() override {}
    void DestroySpell() override;

    // The water totem (general_spell_water_totem.cpp), which no cast starts yet.
    /// Sends the orbs at foes nearby, again and again. Its clock runs at half speed.
    Routine TOTEMWATER(float DisableTime);
    /// The blast of one orb.
    void Attacks(int num);

private:
    struct OrbFlight;

    float strength() const { return getSpell.DamageIncreasNum; }
    void endEffect();

    Routine buff(float DisableTime);
    Routine HEAL(float DisableTime);
    void healOnce();
    Routine TOTEMARMOR(float DisableTime);
    void restoreAllies() const;
    LayerMask orbMask() const { return simulatedOwner() ? Mask::kHeroSide : Mask::kEnemy; }
    void flyOrb(int num, OrbFlight& flight);

    List<Ref<Object>> allies_;  ///< all that have stood by the running totem
};

}  // namespace hw
