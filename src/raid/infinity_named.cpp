/*
 * Traces why a spell check was refused, and answers a wound with an immediate check. Once a wound
 * leaves health under the threshold, Setting_HP forces the Emergency state and calls SkillCheck
 * itself.
 */
#include "raid/infinity_named.hpp"

#include "core/debug.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.flinchChance = 15,
                             .retarget = UnitTraits::Retarget::WhenIdle,
                             .healthBar = true,
                             .dotMerge = DotList::Merge::Newer};
constexpr MonsterRules kRules{.elite = true, .hpFactor = 0.85f};
constexpr float kEmergencyHealth = 0.35f;

}  // namespace

HW_COMPONENT(InfinityNamed);

InfinityNamed::InfinityNamed() : EliteMonster(kTraits, kRules) {}

float InfinityNamed::SkillCheck() {
    if (!isSpellReady()) {
        if (Spells) Debug::Trace("쿨타임");
        return 0;
    }
    const float cast = EliteMonster::SkillCheck();
    if (Command == SkillCommanResult::MissMatchState) Debug::Trace("상태가 맞지않음");
    if (Command == SkillCommanResult::Distance) Debug::Trace("거리가 맞지않음");
    return cast;
}

void InfinityNamed::Setting_HP(int damage) {
    EliteMonster::Setting_HP(damage);
    // The base call comes first because the wound may kill, and a dead monster must not cast.
    // Health of exactly 0.35 is not yet an emergency.
    if (isDeath || getHP() >= kEmergencyHealth) return;
    StateSpell.State = UnitState::Emergency;
    SkillCheck();
}

}  // namespace hw
