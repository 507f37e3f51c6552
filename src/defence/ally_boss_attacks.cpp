// What an allied boss does: its two loops, its strikes and its skill.

#include "defence/ally_boss.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/ui/image.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr float kStep = 0.05f;
// A full charge of 15 takes 150 steps, about 7.5 seconds, plus the time spent in swings, during
// which the loops do not charge.
constexpr float kChargePerStep = 0.1f;
constexpr int kSearchStopChance = 10;
constexpr int kDoubleChance = 35;
constexpr float kSplashRadius = 8, kSplashValue = -0.5f;
constexpr int kMostSplashed = 4;
constexpr float kSkillRadius = 15;
constexpr float kQuakeValue = 6;
constexpr float kFrostValue = 2.85f, kFrostSlow = 0.15f;
constexpr int kPlasmaScatter = 10;
constexpr float kWebSeconds = 3.5f, kWebRadius = 3;
/// A caught foe moves at an eighth of its speed. Its rule gave the factor as 8, which would make a web speed its
/// victim up eightfold; every other slow is a factor below 1.
constexpr float kWebSlow = 1.f / 8;

float webYaw(int index) {
    // Indices 0 to 4 give 90, 45, 0, -45 and -90 degrees, a fan over the half circle ahead.
    return 90 - 45 * static_cast<float>(index);
}

}  // namespace

// Loops

Routine AllyBoss::BossPlay() {
    const auto reach = static_cast<float>(unitInfos.PatrollRange);
    for (;; co_await seconds(kStep)) {
        charge();
        // The charge goes on during a cast, but the strikes wait until Skilling is cleared.
        if (Skilling) continue;
        if (!isOnField(CurrentTarget)) CurrentTarget = getTarget();
        if (!CurrentTarget) continue;
        if (squaredDistanceTo(CurrentTarget) <= reach) {
            co_await swing();
        } else {
            // This loop never walks, so a target out of reach is dropped and the next step
            // searches again.
            CurrentTarget = {};
        }
    }
}

Routine AllyBoss::arenaPlay() {
    object().setLayer(Enemys ? kEnemyLayer : kAllyLayer);
    agent->setEnabled(true);
    for (;; co_await seconds(kStep)) {
        if (Enemys) charge();
        if (!CurrentTarget && !TargetCastle) continue;
        // The castle is the goal only while there is no other target.
        const Ref<Transform> goal = CurrentTarget ? CurrentTarget : Ref<Transform>(TargetCastle->transform());
        if (squaredDistanceTo(goal) <= PowDistance) {
            // The castle has to become the target too, since swing and Attacks work on
            // CurrentTarget alone.
            CurrentTarget = goal;
            setRunning(false);
            halt();
            co_await swing();
        } else {
            agent->setDestination(goal->position());
            setRunning(true);
        }
        if (!isOnField(CurrentTarget)) CurrentTarget = getTarget();
    }
}

Ref<Object> AllyBoss::getTarget() const {
    const NearestSearch search{position(), kSearchStopChance, static_cast<float>(unitInfos.PatrollRange)};
    return Enemys ? nearestAlly(search) : nearestEnemy(search);
}

void AllyBoss::charge() {
    Skill_Cools = std::min(Skill_Cools + kChargePerStep, kFullCharge);
    // The gauge is optional: a boss without a button still charges.
    if (CoolTime) CoolTime->setFill(Skill_Cools / kFullCharge);
}

// Strikes

Routine AllyBoss::swing() {
    face(CurrentTarget->position());
    // Gives 0 or 1. Attacks reads it back when the animation's event arrives, so it has to last
    // through the swing.
    CurrentValue = dice().range(0, 2);
    animator->setFloat("AttackRandom", static_cast<float>(CurrentValue));
    animator->setTrigger("Attack");
    co_await seconds(swingSeconds_);
}

void AllyBoss::hitWith(AllUniOBJ& victim, SpellProperty element, DeathKind kind, float value, bool mayDouble) {
    victim.NormalHit(getDamage(element, kind, value), false);
    if (mayDouble && dice().percent(kDoubleChance)) victim.NormalHit(getDamage(element, kind, value), false);
}

void AllyBoss::Attacks() {
    if (!CurrentTarget || isDeath) return;
    // Taken before the strike, so the splash keeps its centre whatever the hit does to the target.
    const Vec3 point = CurrentTarget->position();
    const bool isSecondAttack = CurrentValue == 1;
    // The target may have moved since the swing began. Out of reach it escapes the direct hit, but
    // an area attack still splashes around it.
    if (squaredDistanceTo(CurrentTarget) <= static_cast<float>(unitInfos.PatrollRange)) {
        hitWith(*CurrentTarget->get<AllUniOBJ>(), SpellProperty::NONE, DeathKind::Normal, 0,
                isSecondAttack && RealDouble);
    }
    if (!isSecondAttack || attackKind != AttackKind::Area) return;
    forEachInSphere(point, kSplashRadius, foes(), kMostSplashed, [this](AllUniOBJ& foe) {
        hitWith(foe, spellProperty, DeathKind::Explosion, kSplashValue, RealDouble);
    });
}

// The skill

void AllyBoss::SkillActive() {
    if (isDeath || Skill_Cools < kFullCharge) return;
    setRunning(false);
    Skilling = true;
    // Emptied at once, so a second call is turned away until the charge is full again. The damage
    // comes later, from the animation's events.
    Skill_Cools = 0;
    SkillAnimStart(AnimName);
}

void AllyBoss::SkillAnimStart(const std::string& trigger) {
    animator->setTrigger(trigger);
}

void AllyBoss::ShootSkillAttacks() {
    if (bossSpell == BossSpell::SHOOT) SkillAttacks();
}

void AllyBoss::SkillAttacks() {
    if (isDeath) return;
    // The web leaves early because SpiderWeb places and shows its own effects and ends the cast
    // itself.
    if (bossSpell == BossSpell::SPIDERWEB) return restart(SHOOT_HANDLE, SpiderWeb());
    if (bossSpell == BossSpell::WIDEAREA) strikeAroundEffect(false, kQuakeValue);
    if (bossSpell == BossSpell::WIDEAREA_SLOW) strikeAroundEffect(true, kFrostValue);
    if (bossSpell == BossSpell::PLAZMABALL) scatterPlasma();
    // Shown after scatterPlasma has moved them, so the balls do not first appear under the boss.
    for (const Ref<Object>& effect : SHOOT) effect->setActive(true);
    restart(SHOOT_HANDLE, SkillAction());
}

void AllyBoss::strikeAroundEffect(bool slows, float value) {
    // The centre is the first effect and not the boss, so both of these spells need at least one
    // entry in SHOOT.
    const Colliders found = Physics::overlapSphere(SHOOT[0]->position(), kSkillRadius, foes());
    forFirst(found, found.count(), [&](AllUniOBJ& foe) {
        if (slows) foe.SlowAttaCk(rollHit(DeathKind::Normal), kFrostSlow, kFrostSeconds);
        foe.NormalHit(rollHit(DeathKind::Explosion, value), false);
    });
}

void AllyBoss::scatterPlasma() {
    const auto scatter = [] { return static_cast<float>(dice().range(-kPlasmaScatter, kPlasmaScatter)); };
    for (const Ref<Object>& ball : SHOOT) {
        // Without a parent the ball stays where it lands when the boss moves on. It keeps its own
        // height and is scattered only in x and z.
        ball->setParent({});
        ball->setPosition({position().x + scatter(), ball->position().y, position().z + scatter()});
        ball->setYaw(static_cast<float>(dice().range(0, 360)));
    }
}

Routine AllyBoss::SkillAction() {
    co_await seconds(1.5f);
    Skilling = false;
}

void AllyBoss::endCast() {
    stop(SHOOT_HANDLE);
    // The routine stopped above can no longer clear this, and BossPlay would strike no more if it
    // stayed set.
    Skilling = false;
    if (bossSpell != BossSpell::SPIDERWEB) return;
    for (const Ref<Object>& web : SHOOT) web->setActive(false);
}

Routine AllyBoss::SpiderWeb() {
    List<int> flying;
    for (int i = 0; i < SHOOT.count(); ++i) {
        SHOOT[i]->setParent({});
        SHOOT[i]->setPosition(position());
        SHOOT[i]->setRotation(transform().rotation() * fromYaw(webYaw(i)));
        SHOOT[i]->setActive(true);
        flying.push_back(i);
    }
    // At 0.05 seconds a step, a web flies for about 70 steps at most. One that catches something
    // leaves the list and stays there, while the others fly on.
    for (float age = 0; !flying.empty() && age < kWebSeconds; age += kStep) {
        flying.removeIf([this](int index) { return advanceWeb(index); });
        co_await seconds(kStep);
    }
    // The webs stay in view for two more seconds, and the boss counts as casting until endCast
    // hides them.
    co_await seconds(2);
    endCast();
}

/// Tells whether the web has caught someone.
bool AllyBoss::advanceWeb(int index) {
    Object& web = *SHOOT[index];
    web.translate(kForward);
    const Colliders found = Physics::overlapSphere(web.position(), kWebRadius, foes());
    if (found.empty()) return false;
    const int drawn = dice().range(0, found.count());
    web.setPosition(found[drawn]->position());
    web.setEulerAngles({90, webYaw(index), 90});
    // A collider without a unit still stops the web; there is just no one to slow.
    if (const Ref<AllUniOBJ> foe = found[drawn]->get<AllUniOBJ>()) {
        foe->SlowAttaCk(rollHit(DeathKind::Normal), kWebSlow, static_cast<float>(drawn));
    }
    return true;
}

}  // namespace hw
