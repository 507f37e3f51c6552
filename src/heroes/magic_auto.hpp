#pragma once

#include "heroes/auto_attack.hpp"

namespace hw {

/// The wizard's automatic attack: missiles that each home on a random foe. With the set effect they explode
/// instead of striking. Only the hero's hurt; a realtime opponent's fly for show, and no other owner's fly at all.
class MagicAuto : public AutoAttack {
public:
    List<Ref<Transform>> Rocks;       ///< the missiles, each with its explosion as first child
    float homingSensitivity = 0.32f;  ///< the share of the remaining turn made in a frame
    float Movespeed = 25;
    bool StaffSetEffect = false;

    void describe(Fields& fields) override;
    void SkillAction(Ref<Transform> Player) override;
    void SetEquipEffect(setSkill skill, bool Effect) override;
    void DestroySpell() override;

private:
    struct Missile {
        Ref<Transform> rock;
        Ref<Transform> target;  ///< empty once its flight is over
        Vec3 restPosition;
        Quat restRotation;
    };

    bool logsLevelUps() const override { return false; }
    Routine ShootBullet();
    Routine EnemyMagicMissile();
    void fly(Missile& missile);
    void arrive(const Missile& missile);
    void putToRest();

    List<Missile> missiles_;  ///< those that have left the spell's object
};

}  // namespace hw
