#pragma once

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "spells/abstract_spell.hpp"
#include "support/game/game_test.hpp"
#include "support/game/inert_target.hpp"

namespace hw {

/// Stands still and notes what is done to it.
class Dummy : public InertTarget {
public:
    int hits = 0;
    int drains = 0;  ///< hits that asked for the damage dealt, to steal life from it
    float push = 0, stun = 0, slow = 0, slowTime = 0;
    float damage = 0;  ///< of the last hit

    float NormalHit(const DamageInfo& hit, bool Vamp) override {
        drains += Vamp;
        return note(hit), 0.f;
    }
    void NuckBackMethod(float Speed, Vec3) override { push = Speed; }
    void StunAttack(const DamageInfo& hit, float Times) override { note(hit), stun = Times; }
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override {
        note(hit), slow = SlowValue, slowTime = Times;
    }
    void onParticleHit(Object&) override { ++hits; }

    std::string getName() override { return "Dummy"; }

private:
    void note(const DamageInfo& hit) { ++hits, damage = hit.Damage; }
};

using Dummies = List<Ref<Dummy>>;

/// The real game, with the hero alone on the Wave's road and facing east.
class SpellRange : public GameTest {
protected:
    static inline const Vec3 kStand{38, 0, 23};

    void startAs(Job job);
    static PlayerInfo& hero() { return *hub().playerInfo; }
    static void takeStand();

    /// `template` is "warrior:Earthshaker?quality=2"; it is bound to the row of that name, whatever the hero's job.
    static Ref<AbstractSpell> make(const std::string& spellTemplate, Ref<Object> owner, bool isEnemy = false);
    /// A huddle, `ahead` of the stand.
    static Dummies placeDummies(int count, float ahead, const std::string& layer = "Enemy");
    static int hitsOn(const Dummies& dummies);
    static void remove(const Dummies& dummies);
};

}  // namespace hw
