#pragma once

#include "core/unit_stats.hpp"
#include "platform/scene/component.hpp"
#include "units/all_uni_obj.hpp"
#include "units/dot_list.hpp"
#include "units/health_bar.hpp"
#include "units/hit_objects.hpp"

namespace hw {

class Gamemanger;
class ShowDamage;

/// Where one class of unit departs from the rules that all share.
struct UnitTraits {
    /// Whom it turns on when struck. It never turns on a tower.
    enum class Retarget {
        Never,
        WhenIdle,              ///< only while it has no target
        WhenIdleButNoArchers,  ///< the same, and never on a castle archer
        AlsoFromCastle,        ///< while idle, and it leaves the castle for anyone but a castle archer
    };
    /// What a stun or a slow does to it. Only the first kind can be knocked back.
    enum class Control { Applies, HitOnly, Ignored };

    bool hitSound = true;
    int flinchChance = 0;  ///< in a hundred
    Retarget retarget = Retarget::Never;
    Control control = Control::Applies;
    bool healthBar = false;
    bool allyNumbers = false;
    float highestNumberRise = 2;
    /// A special trap's poison spreads from it.
    bool epidemic = false;
    DotList::Merge dotMerge = DotList::Merge::Longer;
    /// Set up again while alive, as for a new class, it keeps the damage over time that it is under.
    bool dotOutlastsSetUp = false;
    /// Of a second blow or heal, with `Double`; in a hundred.
    int doubleChance = 40;
    /// The attack interval's factor with `SeedUp`.
    float quickFactor = 0.8f;
    ParticleRules particles = {};
};

/// The base of every pooled battle unit. It rolls the unit's hits and takes hits, heals, damage over time and
/// crowd control as its traits say; a subclass adds its start, its behaviour and its death.
class DefenceUnit : public Component, public AllUniOBJ {
public:
    // Authored
    std::string Name;        ///< its row in a unit table
    std::string DeathAudio;  ///< a general sound
    bool Enemys = false;     ///< fights against the player
    float ARMORBUFF = 1;     ///< factor of the damage taken
    float Weight = 0;        ///< taken off every knock-back
    float FixedY = 3;        ///< height of its numbers and bar
    bool Double = false;     ///< may strike or heal twice
    bool SeedUp = false;     ///< attacks faster
    // Stat bonuses, as fractions. `HealInc` raises HP.
    float DmageInc = 0, ArmorInc = 0, CriticalInc = 0, CriticalDamageInc = 0, MagicDamInc = 0, MagicArmorInc = 0,
          HealInc = 0;

    // This life
    int Level = 0;
    int Netowrk_LoadNumber = 0;  ///< its spawn point, slot or number on the wire
    XPStat xPStat;               ///< its `HP` is the current HP
    hw::unitInfos unitInfos;
    float OriHP = 0;
    Ref<Transform> CurrentTarget;
    DeathKind CurrentDeath = DeathKind::Normal;  ///< of the last hit taken
    bool isDeath = false;
    bool MuSuck = false;  ///< direct hits deal nothing
    bool Stun = false;    ///< stunned or being knocked back
    bool Ice = false;     ///< slowed or frozen
    Ref<Gamemanger> GM;
    Ref<ShowDamage> showDamage;

    void describe(Fields& fields) override;
    void onParticleHit(Object& emitter) override;

    /// Starts a life. What `Number` means is the subclass's; -1 keeps `Netowrk_LoadNumber`.
    virtual void init(int Level, int Number) = 0;
    void init_reset() { init(Level, Netowrk_LoadNumber); }
    virtual void Death() = 0;

    DamageInfo getDamage(SpellProperty spellProperty, DeathKind deathKind, float Value) override;
    void NuckBackMethod(float Speed, Vec3 HitPoint) override;
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void getHeal(const HealInfo& heal) override;
    void StunAttack(const DamageInfo& hit, float Times) override;
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override;
    void DotDam(SharedDot dot) override;
    float getHP() override;
    std::string getName() override { return Name; }

    /// A hit of its own element.
    DamageInfo rollHit(DeathKind kind, float value = 0) { return getDamage(unitInfos.Property, kind, value); }
    HealInfo Heals();
    /// Debuffs add up, and the first to end clears them all.
    void ArmorDebuff(float Debuff, float Times);
    /// Damage that another player of a hunt has dealt, or below zero a heal.
    void NetworkDamage(int Damage);

    static float GetAngle(Vec3 vStart, Vec3 vEnd) { return yawOf(vEnd - vStart); }
    Vec3 overhead() const { return raised(position(), FixedY); }

protected:
    explicit DefenceUnit(const UnitTraits& unitTraits);

    /// The first step of `init`: takes the hub and the level, and forgets what the last life left behind.
    void beginLife(int level, int number);
    /// Takes this life's motion data and stats, raised by the unit's bonuses.
    void takeStats(const hw::unitInfos& motion, const XPStat& stats);
    void joinEnemies();

    /// Stops all of this life's routines and gives back the health bar. An override adds its own routines.
    virtual void AllHandler();
    /// Shows the number, then takes the damage; nothing while inactive.
    virtual void DamageScan(int damage, bool cri);
    virtual void Setting_HP(int damage);
    /// Only the monsters of a hunt take these.
    virtual void Network_Hp(int /*damage*/) {}
    virtual void NetworkHeal(int /*amount*/) {}

    // How crowd control shows.
    virtual void flinch() {}
    virtual void showStun(bool /*stunned*/) {}
    virtual void beginSlow(float /*factor*/) {}
    virtual void endSlow(float /*factor*/) {}

    bool canBeControlled() const { return GM && !isDeath && !Ice && !Stun; }
    void stunFor(float duration) { restart(MezzHandler, StunMethod(duration)); }
    /// To be run in `MezzHandler`.
    Routine slow(float factor, float duration);
    /// The hit after armour, shown and taken, and its attacker considered as a target.
    float takeDamage(const DamageInfo& hit);
    /// A little above the last number.
    Vec3 nextNumberPlace();
    void showNumber(int damage, bool cri);
    /// Raises HP up to the maximum and shows the amount.
    void restore(int amount);

    void face(Vec3 point) { transform().setYaw(GetAngle(position(), point)); }
    float squaredDistanceTo(const Ref<Object>& target) const { return squaredDistance(position(), target->position()); }
    /// One hit or heal, and with `Double` perhaps a second. A target that is gone gets nothing.
    void strike(const Ref<Object>& target, DeathKind kind, float value = 0);
    void strike(AllUniOBJ& victim, DeathKind kind, float value = 0);
    void heal(const Ref<Object>& target);
    void heal(AllUniOBJ& patient);
    /// One hit each for the first `limit` in the sphere.
    void strikeArea(Vec3 center, float radius, int mask, int limit, DeathKind kind, float value = 0);

    const UnitTraits& traits;
    RoutineHandle Handler;      ///< the behaviour loop
    RoutineHandle MezzHandler;  ///< a stun or a slow
    RoutineHandle NuckBack;
    RoutineHandle EpidemicHandler;
    RoutineHandle DebuffHandler;
    Ref<Object> lastAttacker;  ///< of the hit or tick that is being taken
    DotList dotDamage;
    UnitHealthBar healthBar{*this};

private:
    void DotHit(const DamageInfo& tick);
    void considerAttacker(const Ref<Object>& attacker);
    Routine DebuffTime(float duration);
    Routine NuckBacks(float distance, Vec3 direction);
    Routine StunMethod(float duration);
    Routine Epidemic(SharedDot dot);

    float ShowDamageY = 0;    ///< successive numbers climb, so that they can be told apart
    bool keepsDots_ = false;  ///< while a set-up ends the rest
};

}  // namespace hw
