#pragma once

#include "units/agent_unit.hpp"

namespace hw {

/// Where one class of monster departs from the others, besides its `UnitTraits`.
struct MonsterRules {
    /// It keeps to its home ground, and tells the other players of its wounds, its target and its death.
    bool inHunt = false;
    bool elite = false;
    float damageFactor = 1;  ///< before its bonuses
    float hpFactor = 1;      ///< after them
    float startWait = 0;     ///< seconds before it acts
    int fewestKillPoints = 0, mostKillPoints = 0;
};

/// What the ordinary and elite monsters of the hunt and of the Infinity room share: they seek a target, walk up to
/// it and strike, shoot or heal, deciding five times a second. In a hunt every player runs a copy of each.
class MonsterUnit : public AgentUnit {
public:
    hw::etcClass etcClass = hw::etcClass::Close;
    Ref<Defence_OpenAttackOBJ> OpenAttack;
    DeathKind MyAttack = DeathKind::Normal;
    List<DeathKind> MyDeath;  ///< the kinds of death that it shows in a special way
    /// If there is one, it takes the body's place and is flung away.
    Ref<Object> RagDoll;
    float PatrollDistance = 0;  ///< in a hunt, the squared distance from home at which it gives up
    int KillPoint = 0;          ///< what its death adds to the hunt's boss gauge

    void describe(Fields& fields) override;

    /// `Number` is its number in a hunt's packets.
    void init(int Level, int Number) override;
    void Death() override;
    /// In a hunt it lies down dead; in the Infinity room it is destroyed. Either way it earns nothing.
    void DestroyObject() override;
    void ResetObject() override { init_reset(); }
    void getHeal(const HealInfo& heal) override;
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override;

protected:
    /// Seconds between two decisions.
    static constexpr float kStep = 0.2f;
    static constexpr float kHuntSlowSeconds = 1.5f;

    MonsterUnit(const UnitTraits& unitTraits, const MonsterRules& monsterRules);

    /// The behaviour loop of one life.
    virtual Routine behave() { return BossWave(); }
    void enterField();
    /// The leash: true while it is on its way back.
    bool walksHome();
    /// Seeks a target, chases it or begins an attack, and tells which.
    UnitState pursue();
    float attackSeconds() const { return unitInfos.AttackTimer + 1; }
    void dropLostTarget();
    bool isPriest() const { return etcClass == hw::etcClass::Priest; }

    void DamageScan(int damage, bool cri) override;
    void Setting_HP(int damage) override;
    void Network_Hp(int damage) override;
    void NetworkHeal(int amount) override;
    void flinch() override;
    void beginSlow(float factor) override;

    const MonsterRules& rules;

private:
    // Behaviour (monster_unit.cpp).
    void SettingUnit();
    Routine BossWave();
    Routine PriestBossWave();
    void getTarget();
    void getTargetHeal();
    void walkTo(Vec3 point);
    void Attacks();

    // Death (monster_unit_death.cpp).
    void stopLiving();
    void reward();
    void fall();
    void showRagDoll(bool shown);
    Routine FlyDeath();
    void AnimationDeath() { leaveField(); }

    bool isReturning_ = false;
    RoutineHandle flying_;
};

}  // namespace hw
