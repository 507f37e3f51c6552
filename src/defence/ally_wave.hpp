#pragma once

#include "units/agent_unit.hpp"

namespace hw {

class CastleUnit;
class ClipAnimator;
class UnitSpellAction;

/// A soldier. In a wave it holds its slot and fights what comes near, or as a priest follows the most wounded ally;
/// in the defence arena it marches on the other castle or holds, as its side is ordered.
class AllyWave : public AgentUnit {
public:
    hw::etcClass etcClass = hw::etcClass::Close;
    Ref<Defence_OpenAttackOBJ> OpenAttack;  ///< the shot of a ranged soldier
    DeathKind MyAttack = DeathKind::Normal;
    Ref<UnitSpellAction> Spell;

    float PointDamage = 0;   ///< from hall points
    float RelicsDamage = 0;  ///< from relics
    bool Go_Attack = false;  ///< in the arena: march, rather than hold
    Ref<Transform> PVP_OrderTarget;

    AllyWave();
    void describe(Fields& fields) override;
    void onDestroy() override;

    /// Sets it up for a wave; `Network_Load` is its slot.
    void init(int Level, int Network_Load) override;
    /// Sets it up for the defence arena, against that castle.
    void PvP_Setting(Ref<CastleUnit> castle, int Level, bool Attacks);
    void PVP_GOTO(bool Attack);

    /// The blow of the attack animation.
    void Attacks();
    void Death() override;
    void DestroyObject() override;
    /// Back to its slot, at full HP.
    void ResetObject() override;

private:
    void setUp(int level, int slot, float reachPower);
    void SettingUnit();
    void strikeWall();
    void shoot(bool hurts);
    void Death_2s();

    void flinch() override { halt(); }
    void showStun(bool) override {}
    void beginSlow(float factor) override;
    void endSlow(float factor) override;

    // ally_wave_loops.cpp
    Routine AttackClass();
    Routine PriestClass();
    Routine Defence_PVP();
    /// One step against the target: strikes it if it is in reach, and else walks towards it.
    Routine engage();
    Routine swingAt(Vec3 point);
    void walkTo(Vec3 point);
    bool isInReach(Vec3 point) const { return squaredDistance(position(), point) <= PowDistance; }
    void castIfReady(bool ready, float& counter);
    void PVPgetTarget(bool marching);

    Ref<ClipAnimator> clips_;
    float OriginalPowDistance = 0;
};

}  // namespace hw
