#pragma once

#include "spells/abstract_spell.hpp"

namespace hw {

class ParticleSystem;

/// A spell that the player can put into one of the four slots; the base of the five families.
class SlotSpell : public AbstractSpell {
public:
    std::string AudioClip;
    /// Further particles, which collide with `EnemylayerMask` when an opponent owns the spell.
    Ref<ParticleSystem> LayparticleSystem;
    LayerMask EnemylayerMask;

    void describe(Fields& fields) override;
    void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) override;
    /// Only notes `Level`: the value follows the saved level.
    void SkillLevelUp(int Level) override;
    void SkillStop() override { object().setActive(false); }

protected:
    float quality() const { return static_cast<float>(QualityValue); }

    /// Plays the spell's effect from its start.
    void show();
    /// Leaves the spell in the world at an offset from the caster's feet, facing as the caster does.
    void leaveAhead(Vec3 offset);
    /// Moves the spell over a point, at the height that it has.
    void moveOver(Vec3 point);
    /// Within 60 degrees of the caster's facing.
    bool isInFront(Vec3 point) const;
    /// Hides the spell. Each tick counts 0.01 s, so it takes longer than `DisableTime` at any real frame rate.
    Routine Disable(float DisableTime);

private:
    void takeSavedValue();
};

}  // namespace hw
