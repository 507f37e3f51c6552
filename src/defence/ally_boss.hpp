#pragma once

#include "raid/boss_spell.hpp"
#include "units/agent_unit.hpp"

namespace hw {

class CastleUnit;
class Image;

/// What a boss's second attack strikes: its target, or those around it too.
HW_ENUM(AttackKind, Point, Area);

/// One of the two classes that a boss can take at its first tier.
struct BossClass {
    float DmageInc = 0;
    float CriticalInc = 0;
    bool AttackSpeed = false;  ///< it strikes a fifth sooner
    bool Double = false;       ///< its second attack may strike twice
    HW_RECORD(BossClass, DmageInc, CriticalInc, AttackSpeed, Double);
};

/// A boss of the kingdom. In a wave it stands on its slot, strikes what comes within reach and charges a skill for
/// the player to cast; in the defence arena it marches on the other castle and rises again when it falls.
class AllyBoss : public AgentUnit {
public:
    static constexpr float kFullCharge = 15;
    /// How long its frost slows: longer than any other slow of the game.
    static constexpr float kFrostSeconds = 10;

    // Authored
    AttackKind attackKind = AttackKind::Point;
    SpellProperty spellProperty = SpellProperty::NONE;
    BossSpell bossSpell = BossSpell::WIDEAREA;
    std::string AnimName = "Skill";  ///< the trigger of the skill's animation
    List<Ref<Object>> SHOOT;         ///< the skill's effects
    std::array<BossClass, 2> classes;
    List<Ref<Object>> regalia;  ///< one more is shown for each tier with a class

    int ClassNumber = 0;  ///< its class code
    float Skill_Cools = kFullCharge;
    bool Skilling = false;  ///< it is casting
    bool RealDouble = false;
    int CurrentValue = 0;  ///< which of its two attacks is playing
    float PointDamage = 0, RelicsDamage = 0;
    Ref<CastleUnit> TargetCastle;

    AllyBoss();
    void describe(Fields& fields) override;
    void onDestroy() override;

    // Life (ally_boss.cpp).
    /// Sets it up for the player's side.
    void init(int Level, int Class) override;
    /// Sets it up for the opponent's side, with their class code, hall points and count of relics.
    void EnemyBoss(int Level, int Quality, int Point, float Relics);
    void getCastle(Ref<CastleUnit> castleUnit);
    void ClassUp(int Class) { init(Level, Class); }
    /// Takes the stats of a new level without starting a new life.
    void UnitLevelup(int Level);
    void PauseObject();
    Routine HitColor(Color color);
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void getHeal(const HealInfo& heal) override;
    void Death() override;
    void DestroyObject() override;
    void ResetObject() override;

    // Attacks and the skill (ally_boss_attacks.cpp).
    /// The second tier's class unlocks the skill's button.
    bool knowsSkill() const { return ClassNumber > 9; }
    void CoolTimeSetting(Ref<Image> image) { CoolTime = image; }
    /// Casts, if it is alive and fully charged.
    void SkillActive();
    void SkillAnimStart(const std::string& trigger);
    // Events of the animations.
    void Attacks();
    void SkillAttacks();
    void ShootSkillAttacks();

private:
    void standUp(int level);
    void takeClassStats(int classCode, int hallPoints, float relicFactor);
    void takePlayerStats();
    void joinOpponents();
    void endCast();
    void DamageScan(int damage, bool cri) override;
    void Setting_HP(int damage) override;
    void Death_2s() { leaveField(); }
    void Death_10s();

    Routine BossPlay();
    Routine arenaPlay();
    Routine swing();
    void charge();
    Ref<Object> getTarget() const;
    void hitWith(AllUniOBJ& victim, SpellProperty element, DeathKind kind, float value, bool mayDouble);
    void strikeAroundEffect(bool slows, float value);
    void scatterPlasma();
    Routine SkillAction();
    Routine SpiderWeb();
    bool advanceWeb(int index);
    int foes() const { return Enemys ? kPlayerSide : kEnemySide; }

    Ref<Image> CoolTime;  ///< the gauge of its skill's button
    RoutineHandle SHOOT_HANDLE;
    float swingSeconds_ = 0;
};

}  // namespace hw
