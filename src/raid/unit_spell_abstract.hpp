#pragma once

#include <limits>

#include "platform/scene/component.hpp"
#include "units/damage.hpp"

namespace hw {

class DefenceUnit;

/// A spell's answer when asked whether it may be cast. `Distance` also stands for no target.
HW_ENUM(SkillCommanResult, Distance, MissMatchState, Others, Sucess);

/// What a monster shows its spell before a check.
struct UnitStateWithSpell {
    UnitState State = UnitState::Ready;
    Ref<Transform> Target;
    float Distance = std::numeric_limits<float>::infinity();  ///< squared

    /// Fills in the target, which may be none, and how far it is from `from`.
    void aim(Vec3 from, const Ref<Transform>& target);
};

/// A monster's spell, on an object of its own that is also its effect. The owner keeps the timer, asks
/// `SkillCheck` before a cast, and calls `SkillAction` as its animation strikes.
class UnitSpellAbstract : public Component {
public:
    SpellProperty Property = SpellProperty::NONE;
    DeathKind deathKind = DeathKind::Normal;
    float DamageValue = 0;    ///< raises the owner's roll by this fraction
    float RaturnceTime = 0;   ///< seconds that the owner stays in the cast
    float SmartDistanc = 0;   ///< the range; once bound, a limit on the squared distance
    float Cooltime = 0;       ///< on the owner's clock
    List<UnitState> MyState;  ///< the owner's states in which it may be cast
    SkillCommanResult Reason = SkillCommanResult::Distance;
    float FiexdZ = 0;  ///< how far ahead an area is centred
    float Range = 0;   ///< an area's radius
    Ref<Transform> CurrentTargets;
    Ref<DefenceUnit> Units;  ///< the owner

    void describe(Fields& fields) override;

    /// At every start of the owner.
    virtual void InitSpell(Ref<DefenceUnit> SettingUnit) = 0;
    virtual SkillCommanResult SkillCheck(const UnitStateWithSpell& CurrentState) = 0;
    virtual void SkillAction() = 0;
    /// A fresh roll of the owner's; harmless without one.
    DamageInfo getDamage() const;

protected:
    /// Takes the owner, and the first time raises `SmartDistanc` to the power 2.5.
    void bindWithRange(Ref<DefenceUnit> owner);
    /// The layers of the owner's foes.
    int foeMask() const;
    Vec3 areaCenter() const { return position() + transform().forward() * FiexdZ; }
};

}  // namespace hw
