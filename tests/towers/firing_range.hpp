#pragma once

#include "core/gamemanger.hpp"
#include "support/game/inert_target.hpp"
#include "support/world_test.hpp"
#include "towers/d_tower_shoot.hpp"
#include "towers/d_trap.hpp"
#include "units/dot_list.hpp"

namespace hw {

/// A target that only takes note of what is done to it. Its damage over time ticks as a unit's does.
class Dummy : public InertTarget {
public:
    List<DamageInfo> hits;  ///< slowing hits too
    List<float> slows, slowSeconds;
    List<SharedDot> dots;
    List<DamageInfo> ticks;
    DotList afflictions{*this, [this](const DamageInfo& tick) { ticks.push_back(tick); }};
    int pushes = 0;

    bool isUntouched() const { return hits.empty() && dots.empty(); }

    float NormalHit(const DamageInfo& hit, bool) override {
        hits.push_back(hit);
        return 0;
    }
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override {
        hits.push_back(hit);
        slows.push_back(SlowValue);
        slowSeconds.push_back(Times);
    }
    void DotDam(SharedDot dot) override {
        dots.push_back(dot);
        afflictions.add(std::move(dot), DotList::Merge::Longer);
    }
    void NuckBackMethod(float, Vec3) override { ++pushes; }
};

/// The shipped towers, with just enough of the hub for them to work.
class FiringRange : public WorldTest {
protected:
    FiringRange();

    /// At the origin and not yet set up: "arrow_tower:0".
    template <class Kind = D_TowerShoot>
    static Ref<Kind> build(const std::string& name) {
        return instantiate(loadTemplate("templates/towers/" + name))->get<Kind>();
    }
    /// Fires one projectile by hand, with the tower's own loop kept from firing.
    static void fireOnce(D_TowerShoot& tower, Dummy& target);
    /// Set up at `level`, with its own rhythm kept from striking: the test calls `TrapAttack`.
    static Ref<D_Trap> armTrap(const std::string& name, int level = 50);
    static Ref<Dummy> enemyAt(Vec3 point);
    static Ref<Dummy> allyAt(Vec3 point);
    /// Standing close together around `center`.
    static List<Ref<Dummy>> crowdAt(Vec3 center, int count);
    static int countTouched(const List<Ref<Dummy>>& dummies);
    static int busyProjectiles(const D_TowerShoot& tower);
};

}  // namespace hw
