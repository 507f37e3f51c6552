/*
 * Decides what the hero does from tick to tick: whom to follow, when to cast and when to strike.
 * `fight` picks a spell at intervals, walks until the goal is within `PowRange`, and then either
 * casts through `ActiveSkill` or plays an attack step through `GeneralAnims`. Those two only start
 * animations; the clip events `SkillPlay` and `GeneralAttack` produce the effect, reading
 * `CurrentSkill` and `Combo`. `SkillAction` is up during a cast and holds back the general attack.
 */
#include "arena/simul_arena.hpp"
#include "core/gamemanger.hpp"
#include "heroes/hero_rules.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "spells/abstract_spell.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr float kTick = 0.02f;
constexpr float kSpellInterval = 4;
constexpr float kComboLapse = 2;
constexpr float kDiscountedCost = 0.8f;
constexpr int kSearchStopChance = 10;
constexpr int kNoSpell = -1;

constexpr int kWarrior = 1;
constexpr float kLungeDistance = 0.5f;
constexpr float kSwordRadius = 3;
constexpr float kFinisherPush = 2;

/// The Wave's formation is still listed, but hidden with its field.
bool isWorthChasing(const Object& ally) {
    return ally.activeInTree() && !ally.has<D_TowerShoot>();
}

}  // namespace

Routine SimulArena::fight(bool inDefenceArena) {
    if (inDefenceArena) CurrentTarget = hub().Player;
    int SelectSkill = kNoSpell;
    for (float SkillTiming = 0; !isDeath; co_await seconds(inDefenceArena ? 2 * kTick : kTick)) {
        // A stunned hero still waits for the next tick, but its timers and cooldowns stand still.
        if (Stun) continue;
        if (inDefenceArena && !isOnField(CurrentTarget)) getTarget();
        ComboTimes += kTick;
        SkillTiming += kTick;
        if (SkillTiming > kSpellInterval) {
            SkillTiming = 0;
            // The choice is kept while the hero walks, and is cast only once the goal is within
            // the reach that `chooseSpell` has set for it.
            SelectSkill = chooseSpell();
        }

        const Vec3 goal = (inDefenceArena ? CurrentTarget : hub().Player)->position();
        if (squaredDistance(position(), goal) > PowRange) {
            _animator->setBool("Run", true);
            agent->setDestination(goal);
        } else {
            transform().setYaw(yawOf(goal - position()));
            standStill();
            if (SelectSkill != kNoSpell) {
                // The exchange clears the choice, so one selection leads to one cast. The wait
                // covers the time the spell holds its caster, after which the weapon's reach and
                // the general attack return.
                co_await seconds(ActiveSkill(std::exchange(SelectSkill, kNoSpell)));
                resetReach();
                SkillAction = false;
            } else if (!SkillAction) {
                const float pause = GeneralSpeed / AttackSpeed;
                GeneralAnims();
                co_await seconds(pause);
                // The ticks do not see this pause, so it is credited by hand to the spell timer
                // and the cooldowns. With `GeneralSpeed` 1 and `AttackSpeed` 1.25 it is 0.8
                // seconds.
                SkillTiming += pause;
                coolDown(pause);
            }
        }
        // After a long enough gap without an attack, such as a chase, the combo starts over at its
        // first step.
        if (ComboTimes > kComboLapse) Combo = 1;
        coolDown(kTick);
    }
}

void SimulArena::getTarget() {
    CurrentTarget = nearestAlly({.from = position(), .stopChance = kSearchStopChance, .accepts = isWorthChasing});
    if (!CurrentTarget) CurrentTarget = hub().Player;
}

void SimulArena::standStill() {
    _animator->setBool("Run", false);
    agent->clearDestination();
}

void SimulArena::AniMatorManager(std::string_view Anims) {
    if (!isDeath) _animator->setTrigger(Anims);
}

// Spells

int SimulArena::chooseSpell() {
    List<int> AbleSkill;
    for (int i = 0; i < SpellSave.count(); ++i) {
        if (Cooltime[i] <= 0 && SkillAble(i)) AbleSkill.push_back(i);
    }
    if (AbleSkill.empty()) return kNoSpell;
    const int chosen = AbleSkill[dice().range(0, AbleSkill.count())];
    // The reach changes at the moment of choosing, so that the hero already walks to the spell's
    // distance rather than the weapon's.
    DistanceSkill(chosen);
    return chosen;
}

bool SimulArena::SkillAble(int n) const {
    // With the discount, a spell of cost 50 needs 40 MP.
    return playerDetail.MPVALUE >= SpellSave[n]->MPCost * (MPCostDis ? kDiscountedCost : 1);
}

void SimulArena::DistanceSkill(int n) {
    const float reach = SpellSave[n]->Distance;
    // A spell without a distance of its own is cast from the current reach. One with distance 6
    // sets the squared reach to 36.
    if (reach <= 0) return;
    agent->stoppingDistance = reach;
    PowRange = reach * reach;
}

void SimulArena::resetReach() {
    agent->stoppingDistance = OriginRange;
    PowRange = OriginPow;
}

void SimulArena::coolDown(float elapsed) {
    // Values may run below zero, which `chooseSpell` treats as ready.
    for (float& left : Cooltime) left -= elapsed;
}

float SimulArena::ActiveSkill(int n) {
    // The choice may be some time old, so the MP is checked again. Zero lets `fight` go on without
    // a hold.
    if (!SkillAble(n)) return 0;
    // The clip event carries no index, so this must be set before the animation starts.
    CurrentSkill = n;
    SkillAction = true;
    SpellHandler = run(GoSpell(n));
    return SpellSave[n]->SkillActionTimes;
}

Routine SimulArena::GoSpell(int n) {
    co_await nextFrame();
    Cooltime[n] = SpellSave[n]->Cooldown;
    AniMatorManager(enumName(SpellSave[n]->howAnimation));
}

void SimulArena::SkillPlay() {
    SpellSave[CurrentSkill]->SkillAction(transform());
}

void SimulArena::ComboSkillPlay() {
    if (!SkillAction) AniMatorManager(enumName(WeaponeSpell->howAnimation));
}

void SimulArena::AutoSkillMethod(int) {
    WeaponeSpell->object().setActive(true);
    WeaponeSpell->SkillAction(transform());
}

// The general attack

void SimulArena::GeneralAnims() {
    if (SkillAction) return;
    _animator->setFloat("AttackSpeed", AttackSpeed);
    _animator->setLayerWeight(kAttackLayer, kAttackLayerWeight);
    // The triggers of the attack steps are named by their numbers, so step 2 fires "2".
    AniMatorManager(std::to_string(Combo));
    ComboTimes = 0;
}

void SimulArena::GeneralEnd() {
    _animator->setLayerWeight(kAttackLayer, 0);
}

void SimulArena::GeneralAttack() {
    if (isDeath) return;
    if (Job == kWarrior) swingSword();
    // The shots of the other jobs are these effects.
    replay(*GeneralObjs[Combo == kAttackSteps ? 2 : GeneralObjs[0]->activeSelf() ? 1 : 0]);
    // Advanced last, since the sword and the effect above both read the current step. With three
    // steps it runs 1, 2, 3, 1.
    Combo = Combo % kAttackSteps + 1;
}

/// Each step strikes one more target than the one before, and the last pushes them away.
void SimulArena::swingSword() {
    const bool finishes = Combo == kAttackSteps;
    if (!finishes) restart(Movings, glide(object(), position() + transform().forward() * kLungeDistance, 0.05f, 0.01f));

    Colliders found = Physics::overlapSphere(position(), kSwordRadius, kPlayerSide);
    // A swing that meets nobody leaves `ComboStack` as it was, though the lunge has already begun.
    if (found.empty()) return;
    ++ComboStack;
    std::ranges::reverse(found);
    forFirst(found, Combo, [&](AllUniOBJ& victim) {
        victim.NormalHit(getDamage(SpellProperty::NONE, DeathKind::Normal, 0), false);
        if (finishes) victim.NuckBackMethod(kFinisherPush, position());
    });
}

}  // namespace hw
