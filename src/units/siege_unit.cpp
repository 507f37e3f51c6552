/*
 * Carries the life cycle that siege units share: enterField places, equips, lists and shows the
 * unit, fall marks a death once, and withdraw or park takes it off the field.
 */
#include "units/siege_unit.hpp"

#include "core/gamemanger.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "units/wave_field.hpp"
#include "units/wave_rules.hpp"

namespace hw {

void SiegeUnit::describe(Fields& fields) {
    DefenceUnit::describe(fields);
    HW_FIELDS(OrderVertorX, animator);
}

void SiegeUnit::enterField(int level) {
    beginLife(level, -1);
    transform().setPosition(WaveField::randomSiegeSpawn(position().y));
    const auto [motion, stats] = waveStats(Name, WaveRank::Middle, level);
    takeStats(motion, stats);
    animator->setEnabled(true);
    joinEnemies();
    object().setActive(true);
}

bool SiegeUnit::fall() {
    // A second call gets false, so a caller that tests the result runs its own death steps once
    // per life.
    if (isDeath) return false;
    GM->getGeneral(DeathAudio);
    isDeath = true;
    AllHandler();
    return true;
}

void SiegeUnit::withdraw() {
    isDeath = false;
    AllHandler();
    animator->setEnabled(false);
    object().setActive(false);
}

void SiegeUnit::advance(float step) {
    const Vec3 place = position();
    // Changes x alone and stops at the goal: from x = 140 with a step of 0.05 it goes to 139.95.
    transform().setPosition({moveTowards(place.x, OrderVertorX, step), place.y, place.z});
}

void SiegeUnit::park() {
    transform().setPosition(withY(WaveField::kParking, position().y));
    object().setActive(false);
}

}  // namespace hw
