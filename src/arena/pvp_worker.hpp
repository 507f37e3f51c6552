#pragma once

#include "platform/scene/component.hpp"
#include "units/all_uni_obj.hpp"

namespace hw {

class Animator;
class DefencePVP;
class NavAgent;

/// A miner of the defence arena, who carries points from a mine to its side's castle. It never fights,
/// and any hit costs it one of its twenty hit points.
class PvPWorker : public Component, public AllUniOBJ {
public:
    static constexpr int OriginHP = 20;

    void describe(Fields& fields) override;
    /// Starts it from where it stands.
    void init(Vec3 Mine, Vec3 Castle, Ref<DefencePVP> arena);

    DamageInfo getDamage(SpellProperty, DeathKind, float) override { return {}; }
    void NuckBackMethod(float, Vec3) override {}
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    void getHeal(const HealInfo&) override {}
    void StunAttack(const DamageInfo& hit, float) override { NormalHit(hit, false); }
    void SlowAttaCk(const DamageInfo& hit, float, float) override { NormalHit(hit, false); }
    /// Back to its pool.
    void DestroyObject() override;
    void ResetObject() override {}
    void DotDam(SharedDot) override {}
    float getHP() override { return static_cast<float>(HP) / OriginHP; }
    std::string getName() override { return "Worker"; }

    bool Enemy = false;  ///< the opponent's
    int HP = OriginHP;
    bool isDeath = false;

private:
    Routine MineWork();
    /// Stands if it has arrived, and else walks on.
    bool reach(Vec3 point);
    void deliver();

    Ref<NavAgent> agent;
    Ref<Animator> animator;
    Vec3 MinePosition{0}, CastlePosition{0};
    Ref<DefencePVP> defencePVP;
    RoutineHandle MineWorker;
};

}  // namespace hw
