#pragma once

#include "platform/scene/component.hpp"
#include "units/all_uni_obj.hpp"

namespace hw {

class NetworkHuntwave;

/// A chest on a hunt map that plain hits break. It grants nothing, and each player breaks a copy of their own.
class RandomChest : public Component, public AllUniOBJ {
public:
    Ref<NetworkHuntwave> HuntWave;
    float HP = 0;
    float OriHP = 0;
    int Number = 0;  ///< of its break effect
    bool isDeath = false;

    void describe(Fields& fields) override;
    void onParticleHit(Object& emitter) override;

    void SettingChest(int Level, int Num);

    DamageInfo getDamage(SpellProperty, DeathKind, float) override { return {}; }
    void NuckBackMethod(float, Vec3) override {}
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void getHeal(const HealInfo&) override {}
    void StunAttack(const DamageInfo&, float) override {}
    void SlowAttaCk(const DamageInfo&, float, float) override {}
    void DestroyObject() override { object().setActive(false); }
    void ResetObject() override {}
    void DotDam(SharedDot) override {}
    float getHP() override { return OriHP > 0 ? HP / OriHP : 1; }
    std::string getName() override { return "Chest"; }

private:
    Routine EffectValue();
};

}  // namespace hw
