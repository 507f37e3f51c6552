#pragma once

#include "units/agent_unit.hpp"

namespace hw {

/// Whom a boss hunts; each kind also has an attack and a spell of its own.
HW_ENUM(WaveBossKind, UnitAttack, TowerAttack, BossAttack, CastleAttack, HeroAttack, AllHeal);

/// The elite enemy of a wave, one of a fixed set.
class WaveBoss : public AgentUnit {
public:
    float SpellCoolTime = 10;  ///< counted only while it neither attacks nor is stunned
    WaveBossKind waveBossKind = WaveBossKind::UnitAttack;
    Ref<Transform> RealParent;  ///< the holder of the set
    Ref<Object> SpellObject;    ///< an effect that switches itself off
    Ref<Object> OpenObject;     ///< the healer's heal effect

    WaveBoss();
    void describe(Fields& fields) override;

    void init(int Level, int Number) override;
    void Death() override;
    void DestroyObject() override;
    void ResetObject() override;

private:
    void AllHandler() override;
    Routine BossWave();
    Ref<Object> getTarget();
    Ref<Object> nearestTower() const;
    void rally();
    void Death_2s();

    // wave_boss_attacks.cpp
    void Attacks();
    void SpellConfirm();
    void SpellAttack();
    Routine SpellGoing();
    Routine pulse(int count, float interval, float value);
    void healEveryEnemy();

    Vec3 OrderVecor{0};  ///< where it waits without a target
    RoutineHandle SpellHandler;
};

}  // namespace hw
