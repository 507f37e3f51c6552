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
    float push = 0, stun = 0, slow = 0;

    float NormalHit(const DamageInfo&, bool) override { return ++hits, 0.f; }
    void NuckBackMethod(float Speed, Vec3) override { push = Speed; }
    void StunAttack(const DamageInfo&, float Times) override { ++hits, stun = Times; }
    void SlowAttaCk(const DamageInfo&, float SlowValue, float) override { ++hits, slow = SlowValue; }
    void onParticleHit(Object&) override { ++hits; }

    std::string getName() override { return "Dummy"; }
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
