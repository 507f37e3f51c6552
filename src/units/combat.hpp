#pragma once

#include <limits>

#include "platform/physics/physics.hpp"
#include "platform/scene/world.hpp"
#include "units/all_uni_obj.hpp"

// The formulas and searches that everything on a battlefield shares.
namespace hw {

/// A roll of 60 to 105 % of `damage`.
float rollDamage(float damage);

/// What is left of a hit for a victim of that element and armour. `factor` is its `ARMORBUFF`, which
/// counts twice when the elements match.
float damageTaken(const DamageInfo& hit, SpellProperty element, float armor, float magicArmor, float factor);

/// Still there, and not back in its pool.
inline bool isOnField(const Ref<Object>& target) {
    return target && target->activeSelf();
}

/// Calls `action(AllUniOBJ&)` for those of the first `limit` colliders that can be struck.
template <class Action>
void forFirst(const Colliders& found, int limit, Action action) {
    for (int i = 0; i < std::min(limit, found.count()); ++i) {
        if (const Ref<AllUniOBJ> victim = found[i] ? found[i]->get<AllUniOBJ>() : nullptr) action(*victim);
    }
}

template <class Action>
void forEachInSphere(Vec3 center, float radius, LayerMask mask, int limit, Action action) {
    forFirst(Physics::overlapSphere(center, radius, mask), limit, action);
}

/// Looks for the candidate with the lowest score, as a hurried unit does: each improvement ends the search
/// `stopChance` times in a hundred, so that a crowd does not fall on one target.
class HastySearch {
public:
    explicit HastySearch(int stopChance, float bound = std::numeric_limits<float>::infinity())
        : stopChance_(stopChance), best_(bound) {}

    /// True once the search is over.
    bool offer(const Ref<Object>& candidate, float score);
    Ref<Object> found() const { return found_; }

private:
    int stopChance_;
    float best_;
    Ref<Object> found_;
};

using TargetFilter = bool (*)(const Object&);

struct NearestSearch {
    Vec3 from{0};
    int stopChance = 0;
    float squaredRange = std::numeric_limits<float>::infinity();  ///< excluded
    TargetFilter accepts = nullptr;
    const Object* except = nullptr;
};

// Searches over the hub's lists; those who are not on the field are passed over.
Ref<Object> nearestAlly(const NearestSearch& search);
Ref<Object> nearestEnemy(const NearestSearch& search);
/// By the fraction of HP left; the unhurt count too.
Ref<Object> weakestAlly(int stopChance, const Object* except);
Ref<Object> weakestEnemy(int stopChance, const Object* except);

}  // namespace hw
