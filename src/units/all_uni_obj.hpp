#pragma once

#include <string>

#include "platform/base/math.hpp"
#include "units/damage.hpp"

namespace hw {

/// Everything in a battle that can be struck. An attacker only hands over a record; the victim applies
/// its own armour, crowd-control and death rules.
class AllUniOBJ {
public:
    /// Rolls one of its own hits, raised by the fraction `Value`.
    virtual DamageInfo getDamage(SpellProperty spellProperty, DeathKind kind, float Value) = 0;
    /// Pushes it away from `HitPoint`.
    virtual void NuckBackMethod(float Speed, Vec3 HitPoint) = 0;
    /// Gives the damage dealt for a lifesteal hit, and otherwise 0.
    virtual float NormalHit(const DamageInfo& hit, bool Vamp) = 0;
    virtual void getHeal(const HealInfo& heal) = 0;
    virtual void StunAttack(const DamageInfo& hit, float Times) = 0;
    /// `SlowValue` is the speed's factor; 0 freezes.
    virtual void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) = 0;
    /// The content is torn down.
    virtual void DestroyObject() = 0;
    /// Back to its pool.
    virtual void ResetObject() = 0;
    virtual void DotDam(SharedDot dot) = 0;
    /// Current over maximum.
    virtual float getHP() = 0;
    virtual std::string getName() = 0;

protected:
    ~AllUniOBJ() = default;
};

}  // namespace hw
