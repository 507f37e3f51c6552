/*
 * Gives a monster one optional spell and a stagger. UnitPlay advances the clocks at each step,
 * then sits out a stagger, walks home, or tries the spell and pursues. SkillCheck only starts the
 * clip and tells how long to wait, while SkillAttacks does the spell's work. Blows and stuns reach
 * the loop through StateSpell.State, which they set to Hit.
 */
#include "raid/elite_monster.hpp"

#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

constexpr float kSpellCheckInterval = 1;

}  // namespace

void EliteMonster::describe(Fields& fields) {
    MonsterUnit::describe(fields);
    HW_FIELDS(UnitName, HitTimeAnims, Spells);
    HW_OPERATIONS(SkillAttacks);
}

void EliteMonster::init(int level, int number) {
    if (Spells) Spells->InitSpell(this);
    MonsterUnit::init(level, number);
}

Routine EliteMonster::UnitPlay() {
    if (rules.startWait > 0) co_await seconds(rules.startWait);
    enterField();
    for (float hitTime = 0, skillTiming = 0;; co_await seconds(kStep)) {
        SkillTimes += kStep;
        skillTiming += kStep;
        if (StateSpell.State == UnitState::Hit) {
            // Asked at every step of a stagger, not once per interval, so a ready spell can
            // interrupt it.
            if (const float cast = SkillCheck(); cast > 0) co_await seconds(cast);
            hitTime += kStep;
            if (hitTime > HitTimeAnims) {
                hitTime = 0;
                StateSpell.State = UnitState::Ready;
            }
            continue;
        }
        if (walksHome()) continue;
        if (skillTiming >= kSpellCheckInterval) {
            if (const float cast = SkillCheck(); cast > 0) co_await seconds(cast);
            // In the Infinity room it goes on to ask at every step.
            if (rules.inHunt) skillTiming = 0;
        }
        StateSpell.State = pursue();
        if (StateSpell.State == UnitState::Attack) co_await seconds(attackSeconds());
        dropLostTarget();
    }
}

float EliteMonster::SkillCheck() {
    if (!isSpellReady()) return 0;
    StateSpell.aim(position(), CurrentTarget);
    Command = Spells->SkillCheck(StateSpell);
    if (Command != SkillCommanResult::Sucess) return 0;
    // Cleared only on success: a spell that refused stays ready and is asked again.
    SkillTimes = 0;
    // It stands to cast, and turns to the target so that a shot goes its way.
    halt();
    setRunning(false);
    // The target may be the monster itself, and there is no direction to turn to then.
    if (CurrentTarget && CurrentTarget != &object()) face(CurrentTarget->position());
    animator->setTrigger("Skill");
    return Spells->RaturnceTime;
}

void EliteMonster::SkillAttacks() {
    if (Spells && !isDeath) Spells->SkillAction();
}

void EliteMonster::flinch() {
    // Only the first blow of a stagger plays the flinch.
    if (std::exchange(StateSpell.State, UnitState::Hit) != UnitState::Hit) MonsterUnit::flinch();
}

void EliteMonster::showStun(bool stunned) {
    MonsterUnit::showStun(stunned);
    if (stunned) StateSpell.State = UnitState::Hit;
}

}  // namespace hw
