#pragma once

#include "platform/scene/component.hpp"
#include "units/all_uni_obj.hpp"

// A particle only tells its victim which object emitted it; these components say whose damage it carries.
namespace hw {

class DefenceUnit;
class PlayerInfo;

/// On a hero's attack effect. With `FrontMove` the effect also travels forward and strikes what it passes.
class HerosOpen : public Component {
public:
    Ref<PlayerInfo> Player;
    Ref<Object> OtehrPlay;  ///< the arena opponent who owns it, when there is no `Player`
    DeathKind death = DeathKind::Normal;
    float Damage = 0;  ///< raises the owner's roll by this fraction
    bool FrontMove = false;

    void describe(Fields& fields) override;
    void onEnable() override;

    DamageInfo PlayerDamage() const;

private:
    Routine Move(Vec3 direction);
    /// Tells whether it struck anyone.
    bool strikeAround(bool feedsCombo);
};

/// On a unit's ranged attack effect.
class Defence_OpenAttackOBJ : public Component {
public:
    Ref<DefenceUnit> defenceUnit;
    float DamageValue = 0;  ///< raises the owner's roll by this fraction
    bool Double = false;
    bool Lookat = false;  ///< a hunt's boss aims it at its target

    void describe(Fields& fields) override;

    void init(Ref<DefenceUnit> owner, bool strikesTwice);
    DamageInfo getDmage() const;
    bool getDouble() const { return defenceUnit && Double; }
    Ref<Transform> getTransform() const;
    /// Deals its hit, and with `Double` a second one `doubleChance` times in a hundred.
    void strike(AllUniOBJ& victim, int doubleChance) const;
};

/// How a victim's handling of particles differs from the usual.
struct ParticleRules {
    int doubleChance = 40;
    /// A hero's hit raises the local hero's combo and sets off its splash.
    bool feedsCombo = true;
    /// A lifesteal hit heals the local hero.
    bool feedsLifesteal = true;
};

/// Applies the hit that a particle carries: a hero's spell or attack, or a unit's attack or spell.
void takeParticleHit(AllUniOBJ& victim, Object& victimObject, const Object& emitter, const ParticleRules& rules = {});

}  // namespace hw
