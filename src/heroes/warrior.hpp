#pragma once

#include "heroes/player_info.hpp"

namespace hw {

/// The melee job: three sweeping blows, a tumble, and traits that heal, strike back and block.
class Warrior : public PlayerInfo {
public:
    List<Ref<Object>> ParticleOpen;  ///< the effect of each step, which hides itself
    Ref<Object> Blocking;            ///< the shield; its first child flashes at a block
    int Characterlist6 = 35;         ///< the highest draw of 0 to 99 that carries a swing past its third victim

    void describe(Fields& fields) override;
    void GeneralAttack() override;
    void MoveSkill() override;
    bool Characteristic(int What) override;
    float NormalHit(const DamageInfo& hit, bool Vamp) override;

    /// One strike of the combo skill, on at most `num` enemies around the hero.
    void ComboSkill(float radius, SpellProperty spellProperty, int num);
    /// The blood slash's lifesteal.
    void BloodVamp(float Damage);

private:
    Routine Movement() override;
    Routine Generals() override;
    void AutoSkillSetting() override;
    void applyTraits() override;
    void onCast(int slot) override;
    bool aimsComboSkill() const override { return false; }

    void swing();
    Routine MovingCo(float Speed);
    Routine BlockingCoru(float Time);

    // The pose in which the step began; turning meanwhile does not move the blow.
    Vec3 AttackTimePos{0};
    Vec3 AttackTimeForward{0, 0, 1};
    double nextFacingHint_ = 0;  ///< when a swing that misses a foe beside or behind may tell why again
};

}  // namespace hw
