#pragma once

#include "units/siege_unit.hpp"
#include "units/slime_cargo.hpp"

namespace hw {

/// Flies at the castle shooting bomb slimes, and sheds its other slimes on the way or when it is killed.
/// It is the first child of a holder that the wave battle activates.
class FlyTurtle : public SiegeUnit {
public:
    Ref<Object> ShootExplostion;  ///< the effect of a shot
    List<Ref<SommoneSlime>> Sommone;
    List<Ref<SommoneSlime>> ShootSommone;  ///< the bombs
    Ref<Transform> SommoneParent;
    Ref<Transform> ShootSommoneParent;

    FlyTurtle();
    void describe(Fields& fields) override;

    void init(int Level, int Number) override;
    void Death() override;
    void ResetObject() override;
    std::string getName() override { return "FlyTurtle"; }

private:
    void AllHandler() override;
    Routine GoCatsle(float Speed);
    void launchBomb();
    Routine BoomSlimeShoot(Ref<SommoneSlime> bomb);
    Routine PARABOLLA();
    void grantKill();

    SlimeCargo summons_;
    SlimeCargo bombs_;
    bool ParabolaSommone = false;  ///< it has shed its slimes in this life
    RoutineHandle ShootHanlder;
    RoutineHandle ParabolaHandler;
};

}  // namespace hw
