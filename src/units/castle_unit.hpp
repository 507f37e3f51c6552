#pragma once

#include "units/all_uni_obj.hpp"
#include "units/castle_info.hpp"
#include "units/castles_hp.hpp"
#include "units/dot_list.hpp"

namespace hw {

class HerosOpen;

/// A castle to defend or to storm. It only takes damage and regenerates, and its fall ends the wave or the match.
class CastleUnit : public Component, public AllUniOBJ {
public:
    /// Without widgets of its own it takes the hub's, for its side.
    CastlesHP Castle;
    bool Enemey = false;  ///< the opponent's

    CastleInfo castleInfo;  ///< its `HP` is the current HP
    float OriHP = 0;
    bool isDeath = false;
    List<Aggro> aggro;

    CastleUnit();
    void describe(Fields& fields) override;
    void onParticleHit(Object& emitter) override;

    /// Stands the castle up with these stats.
    void init(const CastleInfo& castle);
    /// Takes new stats, at full HP.
    void UpgradeCastle(const CastleInfo& castle);
    /// The attacker on the field who has done it most harm.
    Ref<Transform> HelpHero() const;

    DamageInfo getDamage(SpellProperty, DeathKind, float) override { return {}; }
    void NuckBackMethod(float, Vec3) override {}
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void getHeal(const HealInfo&) override {}
    void StunAttack(const DamageInfo&, float) override {}
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override;
    void DestroyObject() override {}
    /// Back to full strength with the kingdom's present stats.
    void ResetObject() override;
    void DotDam(SharedDot dot) override;
    float getHP() override { return OriHP > 0 ? castleInfo.HP / OriHP : 1; }
    std::string getName() override { return "Castle"; }

private:
    bool stands() const { return !isDeath && OriHP > 0; }
    float afterArmor(const DamageInfo& hit) const { return hit.Damage * (1 - castleInfo.Armor); }
    void lose(float amount);
    void tally(const Ref<Object>& attacker, float damage);
    void takeHeroHit(const HerosOpen& attack);
    void DotHit(const DamageInfo& tick);
    void Death();
    void showHP();
    Routine regenerate();

    RoutineHandle routine;
    DotList dotDamage;
};

}  // namespace hw
