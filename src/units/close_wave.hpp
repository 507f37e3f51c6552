#pragma once

#include "units/defence_unit.hpp"

namespace hw {

class ClipAnimator;

/// The ordinary enemy of a wave. It takes a lane, marches on the castle, and turns on a hero or unit that
/// strikes it on the way. A `Name` with "Slime" is looked up by its part before "_", and bursts instead of falling.
class CloseWave : public DefenceUnit {
public:
    hw::etcClass etcClass = hw::etcClass::Close;
    Ref<Defence_OpenAttackOBJ> OpenAttack;
    DeathKind MyAttack = DeathKind::Normal;
    List<DeathKind> MyDeath;  ///< the kinds of death that it shows in a special way

    CloseWave();
    void describe(Fields& fields) override;

    /// `Number` is the spawn point at which it was made, or -1 for a pooled unit, which returns there.
    void init(int Level, int Number) override;
    void Death() override;
    void DestroyObject() override;
    void ResetObject() override;

private:
    void SettingUnit();
    Routine EnemyWave();
    Vec3 pickLane() const;
    Vec3 approachPoint() const;
    void stepTowards(Vec3 point, float pace);
    void Attacks();
    void Death_2s();
    bool isSlime() const { return Name.find("Slime") != std::string::npos; }

    void showStun(bool stunned) override;
    void beginSlow(float factor) override;
    void endSlow(float factor) override;

    Ref<ClipAnimator> animator;
    Vec3 OriginPos{0};
    float slowFactor_ = 1;
};

}  // namespace hw
