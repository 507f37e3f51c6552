#pragma once

#include "units/siege_unit.hpp"

namespace hw {

/// The ballista hunts the hero, the rampart batters the castle, and the catapult throws at it from afar.
HW_ENUM(SigeKind, Balista, Rampart, Capatal);

/// A siege engine. Only damage affects it, and destroying it grants nothing.
class SiegeDestoryer : public SiegeUnit {
public:
    SigeKind sigeKind = SigeKind::Balista;
    /// The ballista's distance to the hero; for the others, how far short of their goal they stop.
    float AttackRange = 0;
    /// The holder of the ballista's two shots, the rampart's blow effect, or the catapult's stone, whose first
    /// child is its impact effect.
    Ref<Object> Shooter;
    Vec3 InitVector{0};  ///< where the stone rests, within the engine's second child

    SiegeDestoryer();
    void describe(Fields& fields) override;

    void init(int Level, int Number) override;
    void Death() override;
    void getHeal(const HealInfo&) override {}
    void ResetObject() override;

private:
    void AllHandler() override;
    Routine YesBalista();
    Routine NoBalista();
    void Attacks();
    void reloadStone();
    Routine PARABOLLA();
    void landStone();

    int CountShoot = 0;  ///< which of the ballista's shots is next
    RoutineHandle ShootHandler;
};

}  // namespace hw
