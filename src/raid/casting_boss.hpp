#pragma once

#include "raid/unit_spell_abstract.hpp"
#include "units/agent_unit.hpp"
#include "units/castles_hp.hpp"

namespace hw {

/// What the boss of a hunt and the boss of the Infinity room share: a list of spells with their timers, the chase,
/// a castle's bar for its health, and its ways of dying.
class CastingBoss : public AgentUnit {
public:
    std::string UnitName;  ///< its row in the elite table, and its term
    hw::etcClass etcClass = hw::etcClass::Close;
    Ref<Defence_OpenAttackOBJ> OpenAttack;
    DeathKind MyAttack = DeathKind::Normal;
    List<DeathKind> MyDeath;
    float HitTimeAnims = 0.5f;  ///< how long a stagger or a stun holds it
    List<Ref<UnitSpellAbstract>> BossSpells;

    List<float> SkillTimes;  ///< for each spell, the time since it was cast
    int CurrentSkillNumber = 0;
    bool SkillOn = false;  ///< while it casts, no other clip is asked for
    UnitStateWithSpell StateSpell;

    void describe(Fields& fields) override;

    void StunAttack(const DamageInfo& hit, float Times) override;
    void DestroyObject() override;
    void ResetObject() override { init_reset(); }
    std::string getName() override { return UnitName; }

    /// Starts the first spell that is ready and willing, and gives the time that its cast takes, or 0.
    float SkillCheck();

protected:
    using AgentUnit::AgentUnit;

    /// The first part of `init`, up to the stats of the table.
    void beginBossLife(int level, int number);
    /// The last part: shows `bar` and keeps it filled.
    void showHealth(const CastlesHP& bar);
    void AllHandler() override;

    // The steps of the behaviour loop.
    void appear();
    void advanceSpellTimers(float elapsed);
    Routine castIfReady();
    /// Counts `elapsed` towards the end of a stagger.
    void recover(float elapsed);
    /// Walks on until the spell that asked for it is in range.
    void closeInForSpell();
    void searchForTarget();
    /// Walks to the target, or stops and starts an attack, whose variant it gives.
    std::optional<int> chase();
    virtual void getTarget() = 0;

    /// The timer of a spell when another is cast.
    virtual float heldBack(float timer, float cooldown) const = 0;
    /// Gives the time to wait beyond the cast.
    virtual float announceCast(int /*number*/) { return 0; }
    /// Restarts the timers, stands still and plays the cast; gives the time that it takes.
    float beginCast(int number);
    void playAttack(int variant);
    virtual void Attacks();
    virtual void OpenAttackReset();

    void flinch() override;
    void showStun(bool stunned) override;
    /// Dies, or else may cast at once when it is badly hurt and `decides`.
    void loseHealth(int damage, bool decides);
    /// The first part of a death.
    void fall();
    /// The last part, as the killing blow has it.
    void showDeath();
    virtual void AnimationDeath();

    void BoolAnim(std::string_view name, bool value);
    void AnimatorOn(std::string_view name);

    CastlesHP BossHP;
    float TargetDistance = 0;  ///< squared, as last measured
    RoutineHandle RotationHandler;
    RoutineHandle SkillWait;

    /// The number under the bar.
    void showHealthText();

private:
    void ResetUnit();
    void SkillAttacks();
    void walkToTarget();
    Routine WaitSkill(float Emergency, float AnimsTime);
    Routine Health();
    void dismissSpells();

    Vec3 LocalOpenPos{0};
    float hitTime_ = 0;
    RoutineHandle HealthBar;
};

}  // namespace hw
