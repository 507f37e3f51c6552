#pragma once

#include "platform/scene/component.hpp"
#include "units/damage.hpp"

namespace hw {

class AllUniOBJ;
class DefenceUnit;

HW_ENUM(SpellKind, Aggro, AreaHeal, Tornado, Meteo, FireArrow, ArmorDebuff, Freezing);

/// A soldier's spell, on the object that shows it. Its damage and healing are the owner's.
class UnitSpellAction : public Component {
public:
    SpellKind spellKind = SpellKind::Aggro;
    float CoolTime = 10;    ///< the owner casts when its counter reaches this
    float EffectValue = 0;  ///< raises the owner's roll by this fraction
    Ref<DefenceUnit> defenceunit;

    void describe(Fields& fields) override;

    void Init(Ref<DefenceUnit> Units);
    /// Ends the last cast where it stands.
    void StartSpell(Ref<Transform> Target);
    void Destory();

private:
    Routine aggro();
    Routine areaHeal(Vec3 point);
    Routine tornado(Vec3 tracked);
    Routine meteor(Vec3 point);
    Routine fireArrow();
    Routine freezing();
    void showAt(Vec3 point);
    void strike(AllUniOBJ& victim, DeathKind kind) const;

    int LayMask = kEnemySide;    ///< the owner's foes
    int LayMask2 = kPlayerSide;  ///< and its friends
    RoutineHandle spellHandle;
};

}  // namespace hw
