#pragma once

#include "units/agent_unit.hpp"

namespace hw {

/// The middle boss of a wave, a fixed member of a group. It hunts the nearest defender, or as a priest heals the
/// most wounded of its own side; with nothing to do it gathers before the gate and batters the castle for good.
class WaveMiddle : public AgentUnit {
public:
    hw::etcClass etcClass = hw::etcClass::Close;
    Ref<Defence_OpenAttackOBJ> OpenAttack;
    DeathKind MyAttack = DeathKind::Normal;
    List<DeathKind> MyDeath;    ///< the kinds of death that it shows in a special way
    Ref<Transform> RealParent;  ///< its group

    WaveMiddle();
    void describe(Fields& fields) override;

    /// The spawner has placed it; it appears a moment later.
    void init(int Level, int Number) override;
    void Death() override;
    void DestroyObject() override;
    void ResetObject() override;

private:
    bool isPriest() const { return etcClass == hw::etcClass::Priest; }
    Routine BossWave();
    // Each is one step of the loop, and gives the seconds that it then pauses.
    float besiege();
    float gather();
    float engage();
    void getTarget();
    void getTargetHeal();
    void walkTo(Vec3 point);
    void beginStrike();
    void Attacks();
    void Death_2s();

    Vec3 OrderVecor{0};       ///< its gather point
    bool DoneAttack = false;  ///< it has gathered
    bool isMove = false;
};

}  // namespace hw
