#pragma once

#include "heroes/hero_records.hpp"
#include "heroes/summon_list.hpp"
#include "platform/scene/component.hpp"
#include "units/all_uni_obj.hpp"
#include "units/dot_list.hpp"

namespace hw {

class AbstractSpell;
class Animator;
class DefenceUnit;
class Gamemanger;
class HerosOpen;
class Image;
class NavAgent;
class RealtimeArena;
class ShowDamage;

/// The local hero: stats, control, casting, the hits it deals and takes, death and revival. Each job derives
/// from it. There is one, which survives every scene load; the hub holds it as `playerInfo`.
class PlayerInfo : public Component, public AllUniOBJ {
public:
    // Life cycle (player_info.cpp).
    void describe(Fields& fields) override;
    void awake() override;
    /// Starts the hero when the hub starts, and again after every death.
    void CharacterInit();
    void AniMatorManager(std::string_view Anims);

    // Stats and sets (player_info_stats.cpp).
    /// Works out every stat afresh and refills HP and MP. Does nothing until the player's data have loaded.
    void AdjustAblitiy();
    void SettingPlayerInfo(const OtherPlayerinfo& Other) { playerDetail = Other; }
    // Each ends the buffs on one stat.
    void ResetAttackSpeed();
    void ResetCritical() { playerDetail.CriticalRate = OriginCritical; }
    void ResetDamage() { playerDetail.Damage = OriginDamage; }
    void ResetMoveSpeed();
    /// The first entry for an element that has none.
    const PlayerAttribute& getArmor(SpellProperty spellProperty) const;
    /// The armour figure of the level-up window.
    float WindowgetArmor() const;
    /// Fires the effect of a set's first (0) or second (1) tier, if enough pieces are worn.
    void SetItemEffect(ITEMSEST WhatSet, int EffectNumber);
    /// The storm set weakens a unit that the hero has struck.
    void SetItemEffect(DefenceUnit& defenceUnit);
    /// Starts a timer; one that is running restarts only with `ResetAble`.
    void AddEffect(SetTimer SetTimers, bool ResetAble);

    // Experience (player_info_experience.cpp).
    /// Credits experience, raises the level as far as it reaches, and saves.
    void SumEXP(int EXP);

    // Control and targets (player_info_control.cpp).
    /// The player steers.
    void PlayMode();
    /// The hero defends the castle by itself.
    void DefenceMode();
    void MoveStop();
    void TargetOFF();
    void ClickTarget(Ref<Object> Targets);
    /// Picks a random enemy nearby.
    void ButtonTarget();
    /// Picks the enemy nearest to a point.
    void TargetON(Vec3 center);
    void getSpell_Target();
    /// Keeps or renews the target, and faces it.
    void AutoTargetting();
    void TargetRotation(Ref<Transform> ValTarget);
    static float GetAngle(Vec3 vStart, Vec3 vEnd) { return yawOf(vEnd - vStart); }

    // Spells and the potion (player_info_casting.cpp).
    /// Fills slots 0 to 3 with these rows of the job's table; -1 leaves a slot empty.
    void PlayerInit(const List<int>& selectSpell);
    void ChangeUpgrade(const std::string& Name, int level);
    /// Tells whether the cast of slot `n` has started.
    bool ActiveSkill(int n);
    /// Why the spell of slot `n` cannot be cast now, for a reason that its button can show beforehand; empty when
    /// it can (a cooling spell is shown by its cool-down instead).
    std::string whyNotCast(int n) const;
    void SkillPlay();                    ///< clip event
    void AutoSkillMethod(int Particle);  ///< clip event
    void SkillStop();
    void PotionPlay();
    /// Uncapped until the next second's regeneration.
    void GeneralMpIncrease(float Value) { playerDetail.MPVALUE += Value; }
    void addSommone(Ref<Object> Obj) { Sommons.add(Obj); }
    void SubSommon(Ref<Object> obj) { Sommons.remove(obj); }
    int SommonNumber(Ref<Object> obj) const { return Sommons.numberOf(obj); }

    // The general attack and the move skill (player_info_actions.cpp).
    /// Begins one step of the attack, unless one is running.
    void GeneralAnims();
    virtual void GeneralAttack() = 0;  ///< clip event
    void GeneralEnd();                 ///< clip event
    /// A general attack has landed.
    void ComboStackPlus();
    virtual void MoveSkill() = 0;
    /// Applies trait `What` if the player has chosen it; the answer is the job's to define.
    virtual bool Characteristic(int What) = 0;

    // Damage dealt and taken (player_info_damage.cpp).
    DamageInfo getDamage(SpellProperty spellProperty, DeathKind kind, float Value) override;
    DamageInfo PgetDamage(SpellProperty spellProperty, DeathKind kind, float Value) {
        return getDamage(spellProperty, kind, Value);
    }
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void onParticleHit(Object& emitter) override;
    void getHeal(const HealInfo& heal) override;
    void DotDam(SharedDot dot) override;
    float getHP() override;
    std::string getName() override { return "Hero"; }
    /// Steals life from a hit that dealt `Damage`.
    void Vamp_(float Damage);
    /// Applies a hit, and steals life from it as often as `VampireRate` says.
    void strikeWithLifesteal(AllUniOBJ& victim, const DamageInfo& hit);
    /// The chance of a splash around `pos`, at most once a second.
    void AreaAttack(Ref<Transform> pos);
    /// Where the hero's numbers appear.
    Vec3 overhead() const;

    // Crowd control (player_info_crowd_control.cpp). Resistance shortens all but the rope and the push.
    void StunAttack(const DamageInfo& hit, float Times) override;
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override;
    void NuckBackMethod(float Speed, Vec3 HitPoint) override;
    void Scream(Ref<Transform> Who, float Value);
    void sinkHole(Ref<Transform> Who, float Value);
    void DontMove(Ref<Transform> Who, float Value);
    void Blind(Ref<Transform> Who, float Value);
    void Blooding(const DamageInfo& hit, float Value);
    void RopeAttack(Ref<Transform> Hole);
    /// Starts a stun, fear, pull or root unless one of them is on, and cuts the general attack.
    void MezzSetting(MEZZ mEZZ, float Value, Ref<Transform> HOLE);
    bool SkillAble() const { return MezzValue.allowsCasting(); }
    bool AbleMove() const { return MezzValue.allowsMoving(); }

    // Death (player_info_death.cpp).
    /// The hero dies.
    void ResetObject() override;
    void DestroyObject() override {}

    // Authored.
    int ComboStackMax = 6;          ///< the hits that light the combo skill
    float Range = 15;               ///< how far a target is kept, and a spell looks for one
    float IncreaseMana_Attack = 0;  ///< MP for each combo stack
    float IncreaseMana = 0;         ///< MP a second
    Ref<Object> LevelupParticle;
    Ref<NavAgent> agent;

    // Progress.
    int Level = 1;
    float CURRENT_EXP = 0;
    float MAX_EXP = 0;
    int PowerSum = 0;     ///< combat power
    int PrePowerSum = 0;  ///< as the backend last accepted it

    // The live stats, and the base values that buffs return to.
    PlayerDetailInfo playerDetail;
    int OriginDamage = 0;
    float OriginArmor = 0;
    float OriginalHP = 0;
    float OriginalMP = 0;
    float OriginCritical = 0;
    float OriginMoveSpeed = 0;
    float OriginAttackSpeed = 1;
    int SecondHealth = 0;    ///< HP regained a second
    float GeneralSpeed = 1;  ///< seconds between automatic attacks, at attack speed 1

    // Buffs, traits and sets.
    List<EquipSetEffect> equipSetEffect;
    List<SetTimer> setTimers;
    float ARMORBUFF = 1;      ///< factor of the damage taken
    float DAMAGEBUFF = 0;     ///< share added to the damage dealt
    float CRIDAMAGEBUFF = 0;  ///< flat amount added to a critical hit
    int CharacterCombo = 0;   ///< casts counted for the ranged jobs' every-third-spell trait
    bool MPCostDis = false;   ///< spells are cheaper
    bool RecoverHP = false;   ///< the butcher set's heal is armed

    // Casting and attacking.
    List<Ref<AbstractSpell>> Spells = List<Ref<AbstractSpell>>(5);  ///< four chosen ones, then the automatic attack
    List<float> Skill_Cool = List<float>(4, 0.f);                   ///< seconds left
    List<float> MaxSkill_Cool = List<float>(4, 0.f);
    int CurrentSkill = 0;
    float PotionCool = 30;
    float Potion_30 = 30;          ///< seconds since the last potion, up to `PotionCool`
    bool SkillAction = false;      ///< a spell or the potion holds the hero
    bool AttackBool = false;       ///< a general attack is running
    bool Attacks_General = false;  ///< the attack button is held
    int Combo = 1;                 ///< the general attack's next step
    int ComboStack = 0;
    bool AreaAble = true;
    SummonList Sommons;

    // The battle.
    Ref<Transform> CurrentTarget;
    Ref<Transform> SpellTargetPos;
    float AttackRange = 0;
    float PowRange = 0;     ///< the squared distance at which automatic defence attacks
    bool StartMove = true;  ///< automatic defence is on
    hw::MezzValue MezzValue;
    DotList dotDamage{*this, [this](const DamageInfo& tick) { DotHit(tick); }};
    bool isDeath = false;
    int RemaindLift = 2;    ///< revivals left in the hunt
    float ContentTime = 0;  ///< seconds of this run
    int HitPeer = 0;        ///< the opponent who struck last

    // Taken as the hero starts.
    Ref<Gamemanger> GM;
    Ref<Animator> animator;
    Ref<RealtimeArena> Realtime;
    Ref<ShowDamage> damage;
    Ref<Image> BarHP, BarMP, BarHPBackGround, BarMPBackGround;

protected:
    // What makes a job.
    /// Follows the joystick, for ever.
    virtual Routine Movement() = 0;
    /// Starts the animation of one attack step.
    virtual Routine Generals() = 0;
    /// Sets the job's reach and rebuilds its automatic attack.
    virtual void AutoSkillSetting() = 0;
    /// The traits that change stats, after these have been worked out afresh.
    virtual void applyTraits() = 0;
    /// The traits that a cast sets off.
    virtual void onCast(int slot) = 0;
    virtual bool aimsComboSkill() const = 0;
    /// A second after the move skill, or at the revival if death came first.
    virtual void endMoveSkill() {}

    // What the jobs share.
    bool hasTrait(int number) const;
    void bindAutoAttack(std::string sound, float range);
    /// A level unit vector, or zero.
    Vec3 stickDirection() const;
    void walk(Vec3 direction, float speedFactor);
    void showRunning(bool running);
    /// Tells the peers of the step, and waits until they have heard.
    Routine announceStep();
    void playStep();
    void advanceCombo();
    /// Says why not with a toast.
    bool mayUseMoveSkill();
    /// Why the move cannot be made now: it is recharging, or the hero is held.
    std::string whyNoMoveSkill() const;
    void tumble();
    void startMoveCooldown();
    /// Shows the miss.
    bool evades();
    /// Shows the number; below 0 HP the hero dies.
    void loseHealth(int amount);
    /// Up to the maximum, and with no number.
    void gainHealth(int amount);
    /// Heals a share of the maximum, and shows it.
    void healShare(float share);
    bool isDuelHit(const DamageInfo& hit) const;
    /// One roll each for the first few enemies around a point.
    void splash(Vec3 center, float value);
    bool isOnline() const;
    void sendCue(int cue);

    RoutineHandle Movings;            ///< the lunge
    RoutineHandle Character_Handler;  ///< a trait's cycle

private:
    struct CastleWatch;

    void takeLinks();
    void startStandingRoutines();
    void revive();
    Routine Recover();
    void regenerate();

    OtherUserAllInfo summary() const;
    void applySet(const EquipSetEffect& worn);
    void takeBaseValues();
    Routine SettConfrim();
    void endRandomCooldown();

    void gainLevel();
    void showExperience();
    Routine Levelup();
    void showLevelUp(bool shown);

    void dropPath();
    void standStill();
    Routine AutoDefence();
    void chooseDefenceTarget(CastleWatch& watch);
    Routine attackInReach();
    Ref<Transform> randomEnemyWithin(float radius) const;

    Ref<AbstractSpell> makeSpell(int row, int slot);
    float manaCost(int slot) const;
    void showCastable();
    void announceCast(int slot);
    Routine GoSpell(int n);
    void payFor(int slot);
    void endAction();
    Routine SkillCoolTime();
    void makeReady(int slot);
    Routine PotionAnims();

    void cutAttack();
    void resumeHeldAttack();
    Routine MovingSkill(float Delay);

    void takeOpponentHit(const HerosOpen& attack);
    void DotHit(const DamageInfo& tick);
    Routine AreaRutien();

    float resisted(float value) const;
    void endControl(MEZZ kind);
    void pullTowards(Vec3 point, float speed);
    Routine STUN(float Value);
    Routine SCREAM(float Value);
    Routine SINKHOLE(float Value, Ref<Transform> hole);
    Routine Rope(Ref<Transform> hole);
    Routine DONTMOVE(float Value);
    Routine SLOWICE(float Value, float Times);
    Routine BLIND(float Value);
    Routine BLOODING(DamageInfo hit, float Value);
    Routine NuckBacks(float Speed, Vec3 Direction);

    void fall();
    void stopLiving();
    Routine DeathCorutien(float retention);
    void announceDefeat();
    void endRunAfterDeath();
    bool isLastHuntLife() const;

    float Origin_IncMana = 0;  ///< as authored
    float Origin_IncManaAttack = 0;
    float ComboTimes = 0;      ///< seconds since the last attack step
    std::string ATTACK_SOUND;  ///< of the combo skill
    bool speedWasReset_ = false;

    RoutineHandle RecoverHandler, CoolTimeHandler, SeteffectTimer, movementHandle, MovingHandler, LevelupHandler;
    RoutineHandle SpellHandler, PotionHandle, NetworkGeneral, AreaHandler, DeathHandler;
    RoutineHandle MezzHandler, SlowHandler, BloodingHandler, BlindHandler, NuckBack;
};

}  // namespace hw
