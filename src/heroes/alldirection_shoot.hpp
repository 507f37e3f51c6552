#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// A burst that travels forward from the hero and strikes the enemies in a growing sphere. It fires once.
class AlldirectionShoot : public Component {
public:
    Ref<Object> Explosion;
    int num = 0;  ///< its slot

    void describe(Fields& fields) override;

    void SettingSkill(int slot) { num = slot; }
    void SpellActionState(Ref<Transform> pos, bool fly, int damage);
    void SpellActionStop();
    int FixedATK() const { return toInt(roll()); }

private:
    Routine DirectionShot();
    float roll() const;

    RoutineHandle handle;
    int Damage = 0;
    Vec3 Forward{0};  ///< the way that it covers in a tick
};

}  // namespace hw
