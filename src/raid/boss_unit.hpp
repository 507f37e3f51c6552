#pragma once

#include "platform/sound/sound.hpp"
#include "raid/boss_spell.hpp"
#include "raid/boss_support.hpp"
#include "units/agent_unit.hpp"

namespace hw {

class BossSpellAction;
class Model;
class NetworkHuntwave;
class RealtimeContorll;
class Text;

/// The raid boss's two normal attacks, one entry each.
struct BossAttackInfo {
    std::array<std::string, 2> AttacksID;  ///< animator triggers
    std::array<BossSpell, 2> bossSpells{};
    std::array<float, 2> WatingTimes{};
    HW_RECORD(BossAttackInfo, AttacksID, bossSpells, WatingTimes);
};

/// The raid boss, which stands among the monsters of a hunt map and whose death ends the run. Every peer's copy
/// chooses its own targets; only the host's decides on skills, of which the difficulty opens up to two.
class BossUnit : public AgentUnit {
public:
    bool Static = false;  ///< never walks, and attacks at any distance
    Sound HITAUDIO, ATTACKAUDIO, DEATHAUDIO;
    SpellProperty spellProperty = SpellProperty::NONE;
    Ref<Text> HP_Text;
    Ref<Model> MySkinRenderer;
    List<Ref<BossSpellAction>> bossSpellActions;
    List<Ref<Object>> SHOOT_OBJ;  ///< shots, effects or summoned units, as its kinds of attack need them
    BossAttackInfo attackInfo;
    Ref<NetworkHuntwave> huntwave;
    List<float> SkillCool;  ///< a counter for each open skill

    int NetworkNumber = 0;  ///< its index among the map's monsters

    BossUnit();
    void describe(Fields& fields) override;

    void init(int Level, int Number) override;
    void Death() override;
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void onParticleHit(Object& emitter) override;
    void getHeal(const HealInfo&) override {}
    void DestroyObject() override {}
    void ResetObject() override {}

    // What the peers send. A negative damage and a skill that is not open are ignored.
    void NetworkHP(int Damage, Ref<Transform> Temptransform);
    void NetworkSkill(int Number, Vec3 NetworkPos);

    // For its skill slots and clips.
    void SkillAnimStart(const std::string& trigger);
    /// Dashes to its target.
    void Blooding();
    void SkillAttacks(int numbers);
    void ShootSkillAttacks(int numbers);
    /// Its clips may call this at a hit frame; it does nothing.
    void Mush_Shoot() {}
    /// A berserk that never ends; nothing in the game calls it.
    void LeganderyBussucker() { enrage(); }

private:
    Routine BossPlay();
    Routine replayCast();
    Routine attack();
    Routine castIfReady();
    void chargeSkills(float amount);
    bool isInReach() const { return CurrentTarget && squaredDistanceTo(CurrentTarget) <= PowDistance; }
    void getTarget();
    Routine SHOOT_ROTATION();
    void Attacks();

    void Setting_HP(int damage) override;
    void loseHealth(int damage);
    Routine HitColor();

    // boss_unit_skills.cpp
    DamageInfo skillHit(DeathKind kind, float value = 0) { return getDamage(spellProperty, kind, value); }
    void strikeAround(const BossSpellAction& slot);
    void summon(const BossSpellAction& slot);
    void scatterPlasma();
    /// A damage zone, or a sink hole.
    Routine zone(Ref<BossSpellAction> slot);
    Routine PARABOLLA(Vec3 start);
    Routine SpiderWeb(Ref<BossSpellAction> slot);
    Routine SeeBlind(Ref<BossSpellAction> slot);
    Routine ROCKDOWN();
    Routine BUSECKER(Ref<BossSpellAction> slot);
    /// Hits harder and shrugs off more: each factor's product loses its fraction.
    void enrage();
    Routine BLOODING(Vec3 Pos);

    Ref<RealtimeContorll> realtimeContorll;
    AggroList aggro;
    int CurrentAttack = 0;
    std::optional<int> announcedSkill_;  ///< cast by the host at `HostPos`, and yet to be replayed
    Vec3 HostPos{0};
    RoutineHandle IceHandler;  ///< the hit flash
    RoutineHandle SHOOT_;      ///< the turning
};

}  // namespace hw
