#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/layers.hpp"
#include "units/all_uni_obj.hpp"

namespace hw {

class PlayerInfo;

/// A thrown shield that homes on a target, or flies ahead until it finds one. Where it arrives it strikes, may
/// explode, and launches the next shield of its chain. A party member's only shows. No spell throws one yet.
class BlessedShield : public Component {
public:
    List<Ref<BlessedShield>> Child;
    int DoubleRate = 0;  ///< percent chance that it strikes twice
    Ref<Object> ExpObj;

    void describe(Fields& fields) override;

    /// Binds the whole chain to an owner.
    void init(bool Exp_bool, bool Im_enemy, Ref<Transform> Who, SpellProperty spellProperty);
    /// Whether the chain's shields explode.
    void SetAdjust(bool Set);
    /// Without a target it flies along its owner's facing.
    void Shoot(Vec3 Pos, Ref<Transform> Target);
    /// Destroys the whole chain.
    void DestryObject();
    /// The heading in degrees.
    static float GetAngle(Vec3 vStart, Vec3 vEnd) { return yawOf(vEnd - vStart); }

private:
    LayerMask foeMask() const { return Im_Enemy ? Mask::kHeroSide : Mask::kEnemy; }
    Routine Front(Vec3 step);
    Routine TargetTO(Ref<Transform> Target);
    void arrive(const Transform& target);
    void strike(AllUniOBJ& victim, int times) const;

    Ref<Transform> owner_;
    Ref<PlayerInfo> player;
    bool Im_Enemy = false;
    bool Exp = false;
    SpellProperty Property = SpellProperty::NONE;
    RoutineHandle GOSHOOT;
};

}  // namespace hw
