#pragma once

#include "arena/other_playerinfo.hpp"
#include "platform/scene/component.hpp"
#include "units/all_uni_obj.hpp"
#include "units/dot_list.hpp"

namespace hw {

class AbstractSpell;
class Animator;
class Image;
class NavAgent;
struct SimulInfos;

/// Another player's saved hero, fighting by itself in the two simulated arenas. Nothing touches it before `init`.
class SimulArena : public Component, public AllUniOBJ {
public:
    // Set-up and life cycle (simul_arena.cpp).
    void describe(Fields& fields) override;
    void awake() override;
    void onDestroy() override;
    /// Puts on the snapshot's looks, weapon and costume, once. `init` does it if nobody has.
    void dress(const SimulInfos& simulInfos);
    /// Takes the snapshot's stats and spells, and starts to fight.
    void init(const SimulInfos& simulInfos);
    /// Revives it, in the defence arena.
    void ResetObject() override;
    void DestroyObject() override {}
    float getHP() override;
    std::string getName() override { return "Hero"; }

    // Behaviour (simul_arena_behaviour.cpp).
    /// Casting spends no MP, which only decides what can be chosen.
    bool SkillAble(int n) const;
    /// Starts a cast, and tells for how long it holds the caster.
    float ActiveSkill(int n);
    void getTarget();
    void AniMatorManager(std::string_view Anims);
    // Clip events.
    void GeneralAttack();
    void GeneralEnd();
    void ComboSkillPlay();
    void AutoSkillMethod(int Particle);
    void SkillPlay();

    // Hits and set effects (simul_arena_hits.cpp).
    DamageInfo getDamage(SpellProperty spellProperty, DeathKind deathKind, float Value) override;
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void NuckBackMethod(float Speed, Vec3 HitPoint) override;
    void StunAttack(const DamageInfo& hit, float Times) override;
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override;
    /// Its ticks show a number, but take no HP.
    void DotDam(SharedDot dot) override;
    void getHeal(const HealInfo&) override {}
    void onParticleHit(Object& emitter) override;
    // What its own spells and shots call as they land.
    void AreaAttack(Ref<Transform> pos);
    void WHEELWIND(float Range, SpellProperty spellProperty, int num);
    void Vamp_(float Damage);
    void WarriorVamp(float Damage);
    void GeneralMpIncrease(float Value) { playerDetail.MPVALUE += Value; }
    void ComboAble() {}
    void SetItemEffect(ITEMSEST WhatSet, int EffectNumber);

    // Authored.
    List<Ref<Object>> GeneralObjs;  ///< the effects of the three attack steps
    float GeneralSpeed = 1;         ///< seconds between attacks, at attack speed 1
    bool Moving = false;            ///< hits deal no damage

    // The live stats, and the values that buffs and revivals return to.
    OtherPlayerinfo playerDetail;  ///< `HPVALUE` is the current HP
    int Job = 1;
    int OriginDamage = 0;
    float OriginSpeed = 0;
    float OriginArmor = 0;
    float OriginalHP = 0;
    float OriginalMP = 0;
    float AttackSpeed = 1;
    float ARMORBUFF = 1;   ///< factor of the damage taken
    float DAMAGEBUFF = 1;  ///< share added to the damage dealt, so a plain hit counts double
    bool MPCostDis = false;
    bool SETSHIELD = false;  ///< the butcher set's heal is armed

    // The fight.
    bool isDeath = false;
    bool Stun = false;
    bool Ice = false;
    bool SkillAction = false;
    int Combo = 1;  ///< the attack's next step
    int ComboStack = 0;
    float PowRange = 0;            ///< its reach, squared
    Ref<Transform> CurrentTarget;  ///< only in the defence arena
    Ref<AbstractSpell> WeaponeSpell;
    List<Ref<AbstractSpell>> SpellSave;
    List<float> Cooltime;  ///< seconds left, for each of `SpellSave`
    Ref<NavAgent> agent;

private:
    bool isFighting() const { return OriginalHP > 0; }
    void takeStats(const OtherPlayerinfo& stats);
    void takeSpells(const SimulInfos& simulInfos);
    Ref<AbstractSpell> makeSpell(int row, int quality, int level, int slot);
    void borrowBar();
    void fillBar(float fill);
    void returnBar();
    Routine Health();
    void die();
    Routine riseAgain();
    void Allhandler();

    /// In the defence arena it changes targets, and thinks half as often.
    Routine fight(bool inDefenceArena);
    /// An index into `SpellSave`, or -1.
    int chooseSpell();
    void DistanceSkill(int n);
    void resetReach();
    void coolDown(float elapsed);
    void standStill();
    Routine GoSpell(int n);
    void GeneralAnims();
    void swingSword();

    void gainHealth(float amount);
    void DotHit(const DamageInfo& tick);
    void strikeWithLifesteal(AllUniOBJ& victim, SpellProperty element);
    Routine stunned(float duration);
    Routine slowed(float factor, float duration);
    Routine knockedBack(Vec3 destination);
    Routine ButcherSet_1Effect();
    Routine ButcherSet_2Effect();
    Routine StormWind_2Effect();
    Routine ExtremeAttack_2Effect();

    bool isDressed_ = false;
    int CurrentSkill = 0;
    float ComboTimes = 0;  ///< since the last attack step
    float OriginRange = 0;
    float OriginPow = 0;
    Ref<Animator> _animator;
    Ref<Object> BarHP_Parent;
    Ref<Image> BarHP, BarHP_Background;
    DotList dotDamage{*this, [this](const DamageInfo& tick) { DotHit(tick); }};
    RoutineHandle MovingHandler, Mezzhandler, HpHandler, Movings, SpellHandler, SeteffectTimer, SeteffectTimer2;
    RoutineHandle NuckBack, DeathHandler;
};

}  // namespace hw
