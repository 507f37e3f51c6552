/*
 * Runs a monster's life as a coroutine that init starts and Handler holds. A pass that is not
 * stunned or walking home calls pursue, which finds a target, walks to it or triggers the attack
 * animation, and then dropLostTarget. The blow itself is dealt by Attacks, a separately registered
 * operation, so it tests CurrentTarget again. In a hunt, wounds and heals that start here are sent
 * out, while those that arrive are applied without being sent again.
 */
#include "raid/monster_unit.hpp"

#include "core/gamemanger.hpp"
#include "core/stat_data.hpp"
#include "core/unit_table.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/base/data_files.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/realtime_contorll.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr float kReachPower = 2.5f;
constexpr int kSearchStopChance = 10;
constexpr float kAboveFullHealth = 1.1f;
/// An Infinity priest looks for a new patient after this much of its steps' time, and rests longer after a heal.
constexpr float kPatientSeconds = 10;
constexpr float kPriestRest = 1;

bool isLivingMonster(const Ref<Object>& target) {
    const Ref<DefenceUnit> unit = isOnField(target) ? target->get<DefenceUnit>() : nullptr;
    return unit && unit->Enemys && !unit->isDeath;
}

}  // namespace

MonsterUnit::MonsterUnit(const UnitTraits& unitTraits, const MonsterRules& monsterRules)
    : AgentUnit(unitTraits), rules(monsterRules) {
    // A hunt monster is built dead, so DamageScan, getHeal and their network counterparts ignore
    // it before init.
    isDeath = rules.inHunt;
}

void MonsterUnit::describe(Fields& fields) {
    AgentUnit::describe(fields);
    HW_FIELDS(etcClass, OpenAttack, MyAttack, MyDeath, RagDoll);
    if (rules.inHunt) HW_FIELDS(PatrollDistance);
    HW_OPERATIONS(Attacks, AnimationDeath);
}

void MonsterUnit::init(int level, int number) {
    // A flight left over from the last life would go on moving the body and, at its end, take the
    // new monster off the field.
    stop(flying_);
    showRagDoll(false);
    beginAgentLife(level, number, kReachPower);
    if (!rules.inHunt && !rules.elite) ARMORBUFF = 1;
    // The upper bound is exclusive, hence the + 1: rules of 180 and 199 give 180 to 199 points.
    if (rules.inHunt) KillPoint = dice().range(rules.fewestKillPoints, rules.mostKillPoints + 1);
    isReturning_ = false;
    get<Collider>()->setEnabled(true);
    animator->setBool("Death", false);
    animator->resetTrigger("Dead");
    animator->play("Idle");
    joinEnemies();
    SettingUnit();
    if (OpenAttack) OpenAttack->init(this, Double);
    // Started last, since the loop reads the stats and reach set above. A priest in a hunt runs
    // behave(), whose default loop keeps the leash but has no patient timer.
    Handler = run(isPriest() && !rules.inHunt ? PriestBossWave() : behave());
}

void MonsterUnit::SettingUnit() {
    const EnemyManager& tables = *GM->enemyManager;
    const unitstats* row = (rules.elite ? tables.EliteEnemyDataBase : tables.EnemyDataBase)->GetByID(getName());
    if (!row) throw DataError("no table row for the monster " + getName());
    XPStat stats = rules.elite ? GM->statData->GetMiddleXPStat(Level, row->UIJobType, false)
                               : GM->statData->GetXPStat(Level, row->UIJobType, Enemys);
    stats.Damage = toInt(static_cast<double>(stats.Damage) * rules.damageFactor);
    takeStats(row->Deep(), stats);
    unitInfos.MoveSpeed = agent->speed;
    if (rules.hpFactor != 1) xPStat.HP = toInt(static_cast<float>(xPStat.HP) * rules.hpFactor);
    // Read after the scaling, so shares of full HP, such as the Recovery heal, count from the
    // lowered value: 1000 HP at a factor of 0.85 gives 850.
    OriHP = static_cast<float>(xPStat.HP);
}

// Behaviour

void MonsterUnit::enterField() {
    object().setActive(true);
    agent->setEnabled(true);
}

Routine MonsterUnit::BossWave() {
    if (rules.startWait > 0) co_await seconds(rules.startWait);
    enterField();
    // The wait sits in the loop header so that `continue` passes through it too; a stunned monster
    // would otherwise spin without yielding.
    for (;; co_await seconds(kStep)) {
        if (Stun || walksHome()) continue;
        if (pursue() == UnitState::Attack) co_await seconds(attackSeconds());
        dropLostTarget();
    }
}

Routine MonsterUnit::PriestBossWave() {
    enterField();
    for (float targetAge = 0;; co_await seconds(kStep)) {
        if (Stun) continue;
        // Attack pauses and stunned passes are not counted, so a patient may be kept for far
        // longer than ten seconds by the clock.
        targetAge += kStep;
        if (targetAge > kPatientSeconds) {
            targetAge = 0;
            CurrentTarget = {};
        }
        if (pursue() == UnitState::Attack) co_await seconds(attackSeconds() + kPriestRest);
        dropLostTarget();
    }
}

// Two squared limits keep it from wavering at the border: with PatrollDistance 100 and PowDistance
// 4 it turns back beyond 10 units and hunts again only after coming within 2. Its target is
// cleared on each pass of the way, so a blow cannot draw it off.
bool MonsterUnit::walksHome() {
    if (!rules.inHunt) return false;
    const float fromHome = squaredDistance(position(), OriginPos);
    if (fromHome > PatrollDistance) isReturning_ = true;
    if (!isReturning_) return false;
    if (fromHome <= PowDistance) {
        setRunning(false);
        isReturning_ = false;
    } else {
        CurrentTarget = {};
        walkTo(OriginPos);
    }
    return true;
}

UnitState MonsterUnit::pursue() {
    // A blow makes the attacker the target of an idle monster, but a priest must not go on to heal it.
    if (isPriest()) dropLostTarget();
    if (!CurrentTarget) {
        setRunning(false);
        isPriest() ? getTargetHeal() : getTarget();
        return UnitState::Ready;
    }
    if (squaredDistanceTo(CurrentTarget) > PowDistance) {
        walkTo(CurrentTarget->position());
        return UnitState::Move;
    }
    if (CurrentTarget != &object()) face(CurrentTarget->position());
    halt();
    setRunning(false);
    animator->setFloat("AttackRandom", static_cast<float>(dice().range(0, 2)));
    animator->setTrigger("Attack");
    return UnitState::Attack;
}

void MonsterUnit::dropLostTarget() {
    if (isPriest() ? !isLivingMonster(CurrentTarget) : !isOnField(CurrentTarget)) CurrentTarget = {};
}

void MonsterUnit::getTarget() {
    NearestSearch search{.from = position(), .stopChance = kSearchStopChance};
    if (rules.inHunt) search.squaredRange = static_cast<float>(unitInfos.PatrollRange);
    CurrentTarget = nearestAlly(search);
    // Every player's copy searches for itself, so only the game whose own player was picked speaks
    // up.
    if (rules.inHunt && CurrentTarget && CurrentTarget == GM->Player)
        GM->realtimeContorll->SendUnitTarget(Netowrk_LoadNumber);
}

void MonsterUnit::getTargetHeal() {
    HastySearch search(kSearchStopChance, kAboveFullHealth);
    for (const Enemys_info& entry : GM->Enemys) {
        if (isLivingMonster(entry.Enemys) && search.offer(entry.Enemys, entry.Enemys->get<AllUniOBJ>()->getHP())) break;
    }
    CurrentTarget = search.found();
}

void MonsterUnit::walkTo(Vec3 point) {
    setRunning(true);
    agent->setDestination(point);
}

// By now the target may have gone or stepped back. A close fighter hits only within reach and a
// priest heals only the living, while a shooter releases its shot without measuring the distance.
void MonsterUnit::Attacks() {
    if (!CurrentTarget || isDeath) return;
    if (etcClass == etcClass::Open) {
        OpenAttack->object().setActive(true);
    } else if (isPriest()) {
        if (isLivingMonster(CurrentTarget)) heal(CurrentTarget);
    } else if (squaredDistanceTo(CurrentTarget) <= PowDistance) {
        strike(CurrentTarget, MyAttack);
    }
}

// Wounds and heals. In a hunt those that happen here are sent to the other players, and theirs arrive.

void MonsterUnit::DamageScan(int damage, bool cri) {
    if (!isDeath) AgentUnit::DamageScan(damage, cri);
}

void MonsterUnit::Setting_HP(int damage) {
    if (rules.inHunt) GM->realtimeContorll->SendUnitHp(Netowrk_LoadNumber, damage);
    AgentUnit::Setting_HP(damage);
}

void MonsterUnit::Network_Hp(int damage) {
    if (!rules.inHunt || isDeath) return;
    showNumber(damage, false);
    // Goes past this class's Setting_HP, which would send the wound out again and set the copies
    // echoing it.
    AgentUnit::Setting_HP(damage);
}

void MonsterUnit::getHeal(const HealInfo& heal) {
    if (rules.inHunt) {
        if (isDeath) return;
        // Heals share the wounds' message as negative damage: a heal of 40 goes out as -40.
        GM->realtimeContorll->SendUnitHp(Netowrk_LoadNumber, toInt(-heal.Damage));
    }
    AgentUnit::getHeal(heal);
}

void MonsterUnit::NetworkHeal(int amount) {
    if (rules.inHunt && !isDeath) restore(amount);
}

void MonsterUnit::SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) {
    AgentUnit::SlowAttaCk(hit, SlowValue, rules.inHunt ? kHuntSlowSeconds : Times);
}

void MonsterUnit::flinch() {
    animator->setTrigger("Hit");
}

void MonsterUnit::beginSlow(float factor) {
    AgentUnit::beginSlow(factor);
    if (factor == 0 && (rules.inHunt || rules.elite)) animator->setTrigger("Idle");
}

}  // namespace hw
