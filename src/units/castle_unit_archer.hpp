#pragma once

#include "units/defence_unit.hpp"

namespace hw {

class ClipAnimator;

/// One arrow of an archer's own pool. It homes in on its target and deals the archer's hit.
class ArcherArrow : public Component {
public:
    bool Able = true;  ///< free to be shot

    void init(Ref<DefenceUnit> archer) { defence = archer; }
    void Shoot(Vec3 initPos, Ref<Transform> Target);

private:
    Routine GoArrow(Ref<Transform> target);

    Ref<DefenceUnit> defence;
    RoutineHandle Handler;
};

/// Stands on the castle and shoots the nearest enemy, however far. Its `DeathAudio` is the sound of a shot.
class CastleUnitArcher : public DefenceUnit {
public:
    List<Ref<ArcherArrow>> Arrow;
    Vec3 initPos{0};        ///< where an arrow starts, within its parent
    float AttackSpeed = 1;  ///< seconds added to the pause between shots

    CastleUnitArcher();
    void describe(Fields& fields) override;
    void start() override;

    void init(int Level, int Number) override;
    void Death() override;
    /// The archers belong to the castle for good, so this only hides it.
    void DestroyObject() override;
    /// Brings it back at once, at full HP.
    void ResetObject() override;

private:
    void SettingUnit();
    Routine AttackClass();
    void Attacks();
    void Death_2s();

    Ref<ClipAnimator> animator;
};

}  // namespace hw
