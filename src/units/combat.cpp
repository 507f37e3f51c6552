/*
 * Rolls and reduces damage, and picks targets from the hub's two lists. The public searches share
 * two templates, which pass over unsuitable entries and offer the rest to a `HastySearch`; the
 * result is empty if none qualifies.
 */
#include "units/combat.hpp"

#include "core/gamemanger.hpp"

namespace hw {
namespace {

const Ref<Object>& objectOf(const Ref<Object>& ally) {
    return ally;
}
const Ref<Object>& objectOf(const Enemys_info& enemy) {
    return enemy.Enemys;
}

template <class Entries>
Ref<Object> nearestOf(const Entries& entries, const NearestSearch& wanted) {
    HastySearch search(wanted.stopChance, wanted.squaredRange);
    for (const auto& entry : entries) {
        const Ref<Object>& candidate = objectOf(entry);
        if (!isOnField(candidate) || candidate == wanted.except) continue;
        if (wanted.accepts && !wanted.accepts(*candidate)) continue;
        if (search.offer(candidate, squaredDistance(wanted.from, candidate->position()))) break;
    }
    return search.found();
}

template <class Entries>
Ref<Object> weakestOf(const Entries& entries, int stopChance, const Object* except) {
    // `offer` wants a score strictly below the bound, so a bound of 1 would refuse the unhurt.
    constexpr float kAboveFullHealth = 1.1f;
    HastySearch search(stopChance, kAboveFullHealth);
    for (const auto& entry : entries) {
        const Ref<Object>& candidate = objectOf(entry);
        if (!isOnField(candidate) || candidate == except) continue;
        const Ref<AllUniOBJ> unit = candidate->get<AllUniOBJ>();
        if (unit && search.offer(candidate, unit->getHP())) break;
    }
    return search.found();
}

}  // namespace

float rollDamage(float damage) {
    return dice().range(damage * 0.6f, damage * 1.05f);
}

float damageTaken(const DamageInfo& hit, SpellProperty element, float armor, float magicArmor, float factor) {
    float taken = hit.Damage * (1 - armor);
    // Magic armour is a threshold, not a reduction. With damage 100, armour 0.2, rate 0.5, magic
    // armour 0.3 and factor 0.5, a match gives (80 + 50) * 0.5 * 0.5 = 32.5, otherwise 40.
    if (hit.property == element && hit.PropertyRate > magicArmor)
        taken = (taken + hit.Damage * hit.PropertyRate) * factor;
    return std::max(0.f, taken * factor);
}

bool HastySearch::offer(const Ref<Object>& candidate, float score) {
    // Ties keep the earlier candidate, and only improvements roll the dice. At 25 %, scores 9, 4,
    // 6, 1 reach the last with a chance of 0.75 * 0.75, about 56 %.
    if (!(score < best_)) return false;
    found_ = candidate;
    best_ = score;
    return stopChance_ > 0 && dice().percent(stopChance_);
}

Ref<Object> nearestAlly(const NearestSearch& search) {
    return nearestOf(Gamemanger::gamemanger->Ally, search);
}
Ref<Object> nearestEnemy(const NearestSearch& search) {
    return nearestOf(Gamemanger::gamemanger->Enemys, search);
}
Ref<Object> weakestAlly(int stopChance, const Object* except) {
    return weakestOf(Gamemanger::gamemanger->Ally, stopChance, except);
}
Ref<Object> weakestEnemy(int stopChance, const Object* except) {
    return weakestOf(Gamemanger::gamemanger->Enemys, stopChance, except);
}

}  // namespace hw
