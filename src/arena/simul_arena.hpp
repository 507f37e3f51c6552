#pragma once

#include "arena/other_playerinfo.hpp"
#include "platform/scene/component.hpp"
#include "units/damage.hpp"

namespace hw {

/// The simulated arena opponent.
class SimulArena : public Component {
public:
    DamageInfo getDamage(SpellProperty spellProperty, DeathKind deathKind, float Value);
    void ComboAble() {}
    void AreaAttack(Ref<Transform> pos);
    void Vamp_(float Damage);
    void SetItemEffect(ITEMSEST WhatSet, int EffectNumber);
    void WHEELWIND(float Range, SpellProperty spellProperty, int num);
    void WarriorVamp(float Damage);

    int ComboStack = 0;
    OtherPlayerinfo playerDetail;
    Ref<Transform> CurrentTarget;
    float OriginalHP = 0;
};

}  // namespace hw
