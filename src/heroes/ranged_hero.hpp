#pragma once

#include "heroes/player_info.hpp"

namespace hw {

/// What tells the ranged jobs apart.
struct RangedJob {
    float range;
    const char* comboSound;
    const char* shotSound;
    float speedWhileShooting;  ///< share of the walking speed
    float movingPenalty;       ///< taken off the extra value of a shot fired on the move
    float layerAfterMove;      ///< the attack layer's weight once the move skill is over
};

/// The base of the jobs that shoot. They aim by themselves, and may walk while shooting at a cost.
class RangedHero : public PlayerInfo {
public:
    List<Ref<Object>> ParticleOpen;  ///< two shots for the first steps and one for the third, each a `HerosOpen`

    float CharacterDamage = 0;    ///< a trait's bonus to shots fired on the move
    float CharacterMovement = 0;  ///< a trait's bonus to the speed while shooting

    void describe(Fields& fields) override;
    void awake() override;
    void GeneralAttack() override;
    void MoveSkill() override;
    bool Characteristic(int What) override;

protected:
    explicit RangedHero(const RangedJob& job) : job_(job) {}

    virtual void placeShot(Object& /*shot*/) {}
    /// The move skill itself.
    virtual void escape() { tumble(); }
    void endMoveSkill() override;

private:
    Routine Movement() override;
    Routine Generals() override;
    void AutoSkillSetting() override;
    void applyTraits() override;
    void onCast(int slot) override;
    bool aimsComboSkill() const override { return true; }

    void steer(Vec3 direction);

    const RangedJob& job_;
    List<Ref<HerosOpen>> heroOpen;
    List<float> originDamage;  ///< each shot's authored extra value
};

/// Its arrows leave the hero, so they fly straight however it moves.
class Archer : public RangedHero {
public:
    Archer();
    void onDestroy() override;

private:
    void placeShot(Object& shot) override;
};

class Gunner : public RangedHero {
public:
    Gunner();
};

/// Blinks ahead where the others tumble.
class Wizzard : public RangedHero {
public:
    Ref<Object> BlinkSkill;

    Wizzard();
    void describe(Fields& fields) override;

private:
    void escape() override;
    void endMoveSkill() override;
};

}  // namespace hw
