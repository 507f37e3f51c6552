#pragma once

#include "platform/scene/component.hpp"
#include "units/all_uni_obj.hpp"

namespace hw {

/// A target that takes whatever is done to it and does nothing. A test's own target overrides what it notes.
class InertTarget : public Component, public AllUniOBJ {
public:
    float NormalHit(const DamageInfo&, bool) override { return 0; }
    void SlowAttaCk(const DamageInfo&, float, float) override {}
    void DotDam(SharedDot) override {}
    void NuckBackMethod(float, Vec3) override {}
    DamageInfo getDamage(SpellProperty, DeathKind, float) override { return {}; }
    void getHeal(const HealInfo&) override {}
    void StunAttack(const DamageInfo&, float) override {}
    void DestroyObject() override {}
    void ResetObject() override {}
    float getHP() override { return 1; }
    std::string getName() override { return {}; }
};

}  // namespace hw
