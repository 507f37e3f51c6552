// A boss's start, its chase and its spells.

#include "raid/casting_boss.hpp"

#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "raid/boss_spells.hpp"
#include "units/combat.hpp"
#include "units/wave_rules.hpp"

namespace hw {
namespace {

constexpr float kReachPower = 2.5f;

std::string_view refusalText(SkillCommanResult answer) {
    switch (answer) {
        case SkillCommanResult::MissMatchState: return "상태가 맞지않음";
        case SkillCommanResult::Distance: return "거리가 맞지않음";
        default: return "다른 이유가 있음";
    }
}

}  // namespace

void CastingBoss::describe(Fields& fields) {
    AgentUnit::describe(fields);
    HW_FIELDS(UnitName, etcClass, OpenAttack, MyAttack, MyDeath, HitTimeAnims, BossSpells);
    HW_OPERATIONS(Attacks, SkillAttacks, AnimationDeath);
}

// The order matters: beginAgentLife has to provide the agent before ResetUnit uses it, and the
// shot is set up last, once the boss has its stats.
void CastingBoss::beginBossLife(int level, int number) {
    // No agent yet means the first life. Later the shot may have been placed loose by
    // OpenAttackReset, and its local position would no longer tell where it belongs on the boss.
    if (!agent && OpenAttack) LocalOpenPos = OpenAttack->transform().localPosition();
    for (const Ref<UnitSpellAbstract>& spell : BossSpells) spell->InitSpell(*this);
    beginAgentLife(level, number, kReachPower);
    ResetUnit();
    joinEnemies();
    const auto [motion, stats] = waveStats(UnitName, WaveRank::Boss, level);
    takeStats(motion, stats);
    // Read from the agent after takeStats, so the agent's speed is the one that counts.
    unitInfos.MoveSpeed = agent->speed;
    if (OpenAttack) OpenAttack->init(*this, Double);
}

// Undoes what a fight or a death left behind, such as the disabled collider. SkillTimes gets one
// entry per spell, as SkillCheck indexes both lists together, and starts at 0, so each spell first
// waits out its cooldown.
void CastingBoss::ResetUnit() {
    SkillTimes.assign(BossSpells.size(), 0.f);
    SkillOn = false;
    StateSpell = {};
    hitTime_ = 0;
    agent->isStopped = false;
    get<Collider>()->setEnabled(true);
    animator->setBool("Death", false);
    animator->play("Idle");
}

// Stopping SkillWait in mid-cast leaves SkillOn set; ResetUnit clears it for the next life.
void CastingBoss::AllHandler() {
    AgentUnit::AllHandler();
    for (const RoutineHandle handle : {HealthBar, SkillWait, RotationHandler}) stop(handle);
    dismissSpells();
}

void CastingBoss::dismissSpells() {
    for (const Ref<UnitSpellAbstract>& spell : BossSpells) {
        if (const Ref<hw::BossSpells> bossSpell = spell ? spell->get<hw::BossSpells>() : nullptr)
            bossSpell->DestroySpell();
    }
}

// A change asked for during a cast is dropped, not put off. Only "Death" gets through.
void CastingBoss::BoolAnim(std::string_view name, bool value) {
    if (!SkillOn || name == "Death") animator->setBool(name, value);
}

void CastingBoss::AnimatorOn(std::string_view name) {
    if (!SkillOn) animator->setTrigger(name);
}

// The chase

void CastingBoss::appear() {
    object().setActive(true);
    agent->setEnabled(true);
}

// The clock runs on through further blows, so they do not lengthen a stagger. At 0.02 a step, half
// a second takes about 25 steps.
void CastingBoss::recover(float elapsed) {
    hitTime_ += elapsed;
    if (hitTime_ <= HitTimeAnims) return;
    hitTime_ = 0;
    StateSpell.State = UnitState::Ready;
}

void CastingBoss::closeInForSpell() {
    TargetDistance = squaredDistanceTo(CurrentTarget);
    // TargetDistance is squared, so the spell's SmartDistanc has to be a square too: 36 for six
    // units.
    if (TargetDistance <= StateSpell.Distance) {
        StateSpell.State = UnitState::Attack;
    } else {
        walkToTarget();
    }
}

void CastingBoss::walkToTarget() {
    StateSpell.State = UnitState::Move;
    BoolAnim("Run", true);
    agent->setDestination(CurrentTarget->position());
}

void CastingBoss::searchForTarget() {
    StateSpell.State = UnitState::Ready;
    getTarget();
    // A far target is dropped and found again all the time, which must not break the stride.
    if (!CurrentTarget) BoolAnim("Run", false);
}

// Compares squares as well: a target five units off measures 25 and is walked to if PowDistance is
// 16. This only starts the clip; the blow comes in Attacks.
std::optional<int> CastingBoss::chase() {
    TargetDistance = squaredDistanceTo(CurrentTarget);
    if (TargetDistance > PowDistance) {
        walkToTarget();
        return std::nullopt;
    }
    StateSpell.State = UnitState::Attack;
    halt();
    BoolAnim("Run", false);
    const int variant = dice().range(0, 2);
    playAttack(variant);
    return variant;
}

void CastingBoss::playAttack(int variant) {
    animator->setFloat("AttackRandom", static_cast<float>(variant));
    AnimatorOn("Attack");
}

// Measures again, so a target that stepped back during the swing is missed. The Open kind fires at
// any distance.
void CastingBoss::Attacks() {
    if (!CurrentTarget) return;
    if (etcClass == hw::etcClass::Open) return OpenAttackReset();
    TargetDistance = squaredDistanceTo(CurrentTarget);
    if (TargetDistance <= PowDistance) strike(CurrentTarget, MyAttack);
}

void CastingBoss::OpenAttackReset() {
    Object& shot = OpenAttack->object();
    // Off, moved, then on, so that a shot still under way starts afresh from the boss.
    shot.setActive(false);
    placeLoose(shot, object(), LocalOpenPos);
    shot.setActive(true);
}

// Spells

void CastingBoss::advanceSpellTimers(float elapsed) {
    for (float& timer : SkillTimes) timer += elapsed;
}

// Waits out the cast, so the behaviour loop does nothing else meanwhile.
Routine CastingBoss::castIfReady() {
    if (const float duration = SkillCheck(); duration > 0) co_await seconds(duration);
}

// The order of BossSpells is the priority: the first spell past its cooldown that accepts is cast.
// A refusal lets the search go on, and if several refuse for distance, the last one sets
// StateSpell.Distance.
float CastingBoss::SkillCheck() {
    StateSpell.aim(position(), CurrentTarget);
    for (int i = 0; i < BossSpells.count(); ++i) {
        UnitSpellAbstract& spell = *BossSpells[i];
        if (SkillTimes[i] <= spell.Cooltime) continue;
        const SkillCommanResult answer = spell.SkillCheck(StateSpell);
        if (answer == SkillCommanResult::Sucess) {
            // Held in a variable because the operands of + have no fixed order, and the
            // announcement must follow the start of the cast.
            const float duration = beginCast(i);
            return duration + announceCast(i);
        }
        if (answer == SkillCommanResult::Distance) {
            StateSpell.State = UnitState::SkillMove;
            StateSpell.Distance = spell.SmartDistanc;
        }
        Debug::Trace(fmt::format("{}{}", refusalText(answer), i));
    }
    return 0;
}

float CastingBoss::beginCast(int number) {
    // All the timers are held back first; the chosen one is then set to 0, which has to stand.
    for (int i = 0; i < BossSpells.count(); ++i) SkillTimes[i] = heldBack(SkillTimes[i], BossSpells[i]->Cooltime);
    SkillTimes[number] = 0;
    CurrentSkillNumber = number;
    const UnitSpellAbstract& spell = *BossSpells[number];
    const Ref<hw::BossSpells> telegraphed = spell.get<hw::BossSpells>();
    // Only a spell with a BossSpells component has a warning. With 1.5 seconds of warning and a
    // RaturnceTime of 2, the cast takes 3.5.
    const float warning = telegraphed ? telegraphed->WaitSecond : 0;
    halt();
    // Set directly, since BoolAnim would drop it if loseHealth starts this cast during another.
    animator->setBool("Run", false);
    SkillOn = true;
    // Replaces a wait still running, which would otherwise clear SkillOn in the middle of the new
    // cast.
    restart(SkillWait, WaitSkill(warning, spell.RaturnceTime));
    return warning + spell.RaturnceTime;
}

Routine CastingBoss::WaitSkill(float Emergency, float AnimsTime) {
    co_await seconds(Emergency);
    // Goes to the animator directly, as AnimatorOn is mute while SkillOn is set.
    animator->setTrigger(fmt::format("Skill{}", CurrentSkillNumber));
    co_await seconds(AnimsTime);
    SkillOn = false;
}

void CastingBoss::SkillAttacks() {
    if (!isDeath) BossSpells[CurrentSkillNumber]->SkillAction();
}

}  // namespace hw
