#pragma once

#include "units/defence_unit.hpp"

namespace hw {

class Animator;
class NavAgent;

/// A unit that walks on the navigation mesh. Its state animator, if it has one, takes the bool "Run" and the
/// trigger "Hit".
class AgentUnit : public DefenceUnit {
public:
    Ref<NavAgent> agent;
    Ref<Animator> animator;
    Vec3 OriginPos{0};           ///< where its first life began
    float OriginalDistacne = 0;  ///< the agent's authored stopping distance
    float PowDistance = 0;       ///< its reach, as a bound on the squared distance
    UnitState CurrentState = UnitState::Ready;

protected:
    using DefenceUnit::DefenceUnit;

    /// Also takes the agent and the animator, and sets the reach to the stopping distance to the power `reachPower`.
    void beginAgentLife(int level, int number, float reachPower);
    /// Also undoes a running slow.
    void AllHandler() override;

    /// Stops and shows "Hit", unless `CurrentState` says that it already has.
    void flinch() override;
    void showStun(bool stunned) override;
    void beginSlow(float factor) override;
    void endSlow(float factor) override;

    void halt();
    void setRunning(bool running);
    /// Switches off the animator, the agent and the object.
    void leaveField();

private:
    float authoredSpeed_ = 0;
};

}  // namespace hw
