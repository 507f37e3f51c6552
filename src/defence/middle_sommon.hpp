#pragma once

#include "units/agent_unit.hpp"

namespace hw {

/// A summoned ally. It fights the enemies near the place where it appeared, and runs back when it has strayed.
class MiddleSommon : public AgentUnit {
public:
    float PatrollDistance = 100;  ///< its leash, as a squared distance
    float CiriticalClass = 0;     ///< added to the critical rate

    MiddleSommon();
    void describe(Fields& fields) override;

    /// It appears a moment later.
    void init(int Level, int Network_Load) override;
    void Attacks();
    void Death() override;
    /// Only leaves the field, for its summoner to use again.
    void DestroyObject() override;
    void ResetObject() override { init_reset(); }

private:
    Routine BossSommon();
    Routine engage();
    void runTo(Vec3 point);
    void Death_2s() { leaveField(); }
};

}  // namespace hw
