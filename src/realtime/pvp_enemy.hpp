#pragma once

#include "heroes/summon_list.hpp"
#include "realtime/avatar.hpp"
#include "realtime/duel_records.hpp"

namespace hw {

class Image;
class RealtimePVP;

/// The avatar of the duel opponent. It loses nothing itself: every hit on it is reported to the opponent's game,
/// where the real hero takes it.
class PVPEnemy : public Avatar {
public:
    void describe(Fields& fields) override;
    void onParticleHit(Object& emitter) override;

    /// Dresses it, and lists it among the hub's enemies.
    void init(const ArenaCha& arena);
    using Avatar::AnimationPlay;
    void AnimationPlay(int Anims) override;
    /// Casts a slot at a target, or without one at itself.
    void SpellAniamtion(int Anims, Ref<Transform> Target);
    void SpellTargets(List<Ref<Transform>> targets) { MutlSpellTarget = std::move(targets); }
    /// Holds it where it stands.
    void ReTurncyCommand(float Times);
    /// Shows what the opponent's hero has taken.
    void HitResult(float Damage);
    void showHealth(float share);
    void leaveField() override;

    void addSommone(Ref<Object> obj) { Sommons.add(obj); }
    void SubSommon(Ref<Object> obj) { Sommons.remove(obj); }
    int SommonNumber(Ref<Object> obj) const { return Sommons.numberOf(obj); }
    void getSommonTarget(int Number, Ref<Transform> target);

    DamageInfo getDamage(SpellProperty, DeathKind, float) override { return {.Who = transform()}; }
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void StunAttack(const DamageInfo& hit, float Times) override;
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override;
    void NuckBackMethod(float Speed, Vec3 HitPoint) override;
    void DestroyObject() override { DestroySpell(); }
    float getHP() override { return HP; }
    std::string getName() override { return Name; }

    Ref<Image> BarHP;

    std::string Name;
    float HP = 0;  ///< a share of the maximum
    SummonList Sommons;
    Ref<Transform> SingleSpellTarget;
    List<Ref<Transform>> MutlSpellTarget;

private:
    void cast(int slot);
    /// The first timer to end frees it, and ends the later one in `timer` too.
    Routine holdFor(float duration, RoutineHandle PVPEnemy::*timer);
    Routine countDownToVictory();
    bool reportsHits() const;
    void noteHit(const DamageInfo& hit);
    void report(Mezzcondition condition, Vec3 hitPoint, float slowTime);
    Vec3 sourceOf(const DamageInfo& hit) const { return hit.Who ? hit.Who->position() : position(); }

    Ref<RealtimePVP> realtimePVP;
    NetworkUserDamage UserDamage;  ///< the last report; a stun repeats it
    bool CriInfo = false;          ///< the last hit reported was critical
    RoutineHandle SpellRaturncyHandler, ReaturncyHandler, CountHandler;
};

}  // namespace hw
