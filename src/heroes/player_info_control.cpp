// Who steers the hero, and whom it aims at.

#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/joystick.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr float kTargetButtonRadius = 15;
constexpr int kSearchFromCastleChance = 40;
constexpr float kCastleCheckInterval = 6.8f;
constexpr float kAlarmingCastleLoss = 0.03f;

// In CatsleDefend the castle names the target; in Ready the hero looks for one itself.
enum class HeroState { CatsleDefend, Ready };

/// Empty while the field is being rebuilt.
Ref<CastleUnit> waveCastle() {
    return hub().enemyManager->castleUnit;
}

float castleHealth() {
    // A missing castle counts as full health, so its absence raises no alarm.
    return waveCastle() ? waveCastle()->getHP() : 1;
}

/// A fallen monster may lie on the field for a while, with its collider off.
bool isWorthAiming(const Ref<Object>& target) {
    if (!isOnField(target)) return false;
    const Ref<Collider> collider = target->get<Collider>();
    // A target without a collider still counts as worth aiming at.
    return !collider || collider->enabled();
}

}  // namespace

/// Automatic defence's eye on the castle: a marked loss of health calls the hero back.
struct PlayerInfo::CastleWatch {
    HeroState state = HeroState::Ready;
    float PreHp = castleHealth();  ///< at the last alarm
    float DefenceTimes = 0;        ///< seconds since the last check
    double lastLook = Time::time();

    /// The check comes every so many seconds of the fight, blows and their waits included: a hero striking one
    /// tough monster must still hear the castle.
    void countTime() {
        DefenceTimes += static_cast<float>(Time::time() - lastLook);
        lastLook = Time::time();
    }
    // PreHp moves only when an alarm is raised, so small losses add up. From 1.00, a check at 0.98
    // stays quiet, and a later one at 0.96 finds 0.04 lost, more than 0.03, and sends the hero to
    // the castle.
    bool raisesAlarm() {
        if (DefenceTimes <= kCastleCheckInterval) return false;
        DefenceTimes = 0;
        if (PreHp - castleHealth() <= kAlarmingCastleLoss) return false;
        PreHp = castleHealth();
        state = HeroState::CatsleDefend;
        return true;
    }
};

void PlayerInfo::PlayMode() {
    TargetOFF();
    // Both ways of steering share movementHandle, so the old routine must be stopped before the
    // new one takes the handle.
    MoveStop();
    movementHandle = run(Movement());
}

void PlayerInfo::DefenceMode() {
    TargetOFF();
    // AutoDefence loops only while this is set, and MoveStop clears it.
    StartMove = true;
    agent->setEnabled(true);
    showRunning(false);
    restart(movementHandle, AutoDefence());
}

void PlayerInfo::MoveStop() {
    StartMove = false;
    dropPath();
    showRunning(false);
    stop(movementHandle);
}

void PlayerInfo::dropPath() {
    // Switching the agent off and on again makes it forget its path, yet leaves it enabled.
    agent->setEnabled(false);
    agent->setEnabled(true);
}

void PlayerInfo::standStill() {
    agent->clearDestination();
    showRunning(false);
}

void PlayerInfo::showRunning(bool running) {
    animator->setBool("Run", running);
}

Vec3 PlayerInfo::stickDirection() const {
    const Vec2 stick = GM->joystick->direction();
    // The stick's vertical axis becomes the world's z. Normalizing makes a slight tilt count as
    // much as a full one.
    return normalized(Vec3{stick.x, 0, stick.y});
}

void PlayerInfo::walk(Vec3 direction, float speedFactor) {
    transform().setPosition(position() + direction * (agent->speed * speedFactor * Time::deltaTime()));
}

// Automatic defence

Routine PlayerInfo::AutoDefence() {
    CastleWatch watch;
    co_await seconds(1);
    // Restarting the clock here keeps the opening second out of the castle check. Each continue
    // below still passes through nextFrame, so a held, dead or casting hero waits a frame and does
    // not spin.
    for (watch.lastLook = Time::time(); StartMove; co_await nextFrame()) {
        watch.countTime();
        if (isDeath || !AbleMove()) continue;
        chooseDefenceTarget(watch);
        if (SkillAction) continue;
        // The alarm has just changed the state, so choosing again turns the hero to the castle's
        // target within this same frame.
        if (watch.raisesAlarm()) chooseDefenceTarget(watch);

        if (!CurrentTarget) {
            standStill();
        } else if (!isOnField(CurrentTarget)) {
            // Only drops the target; the next frame picks another.
            TargetOFF();
        } else if (squaredDistance(position(), CurrentTarget->position()) <= PowRange) {
            co_await attackInReach();
        } else {
            // Renewed every frame, since the target may be moving.
            agent->setDestination(CurrentTarget->position());
            showRunning(true);
        }
    }
}

void PlayerInfo::chooseDefenceTarget(CastleWatch& watch) {
    const Ref<CastleUnit> castle = waveCastle();
    // While the castle is being defended its choice is asked for anew each time and replaces the
    // current target. Once it has none to offer, the hero returns to choosing freely.
    if (watch.state == HeroState::CatsleDefend) {
        CurrentTarget = castle ? castle->HelpHero() : nullptr;
        if (CurrentTarget) {
            GM->fPSDisplay->TargetChange(CurrentTarget);
        } else {
            watch.state = HeroState::Ready;
        }
    } else if (!CurrentTarget) {
        // About 40 in 100 searches start from the castle, if there is one, and the rest from the
        // hero. A search that finds nobody is repeated on the next frame.
        TargetON(dice().percent(kSearchFromCastleChance) && castle ? castle->position() : position());
    }
}

Routine PlayerInfo::attackInReach() {
    TargetRotation(CurrentTarget);
    standStill();
    const Ref<Object> comboButton = GM->uIManager->BUTTON_COMSKILL;
    // The combo button is active only when the stack is full, so it decides between a plain step
    // and the combo skill. A plain step waits GeneralSpeed divided by the attack speed: 1 second
    // at speed 1.25 makes 0.8.
    if (!comboButton->activeSelf()) {
        GeneralAnims();
        co_await seconds(GeneralSpeed / OriginAttackSpeed);
        co_return;
    }
    ActiveSkill(kComboSlot);
    comboButton->setActive(false);
    co_await seconds(0.1f);
    agent->clearDestination();
    co_await seconds(0.95f);
    AttackBool = false;
}

// Targets

void PlayerInfo::TargetOFF() {
    CurrentTarget = nullptr;
}

void PlayerInfo::ClickTarget(Ref<Object> Targets) {
    // A click on nothing, or on something outside the enemy layer, keeps the present target.
    if (Targets && Targets->layer() == kEnemyLayer) CurrentTarget = Targets;
}

Ref<Transform> PlayerInfo::randomEnemyWithin(float radius) const {
    const Colliders found = Physics::overlapSphere(position(), radius, kEnemySide);
    if (found.empty()) return nullptr;
    return found[dice().range(0, found.count())]->transform();
}

void PlayerInfo::ButtonTarget() {
    // Finding nobody clears the target here, whereas TargetON keeps the old one.
    CurrentTarget = randomEnemyWithin(kTargetButtonRadius);
    if (CurrentTarget) GM->fPSDisplay->TargetChange(CurrentTarget);
}

void PlayerInfo::TargetON(Vec3 center) {
    if (const Ref<Object> nearest = nearestEnemy({.from = center})) CurrentTarget = nearest;
    if (CurrentTarget) GM->fPSDisplay->TargetChange(CurrentTarget);
}

void PlayerInfo::getSpell_Target() {
    if (!isWorthAiming(CurrentTarget)) {
        // A target that is still worth aiming at is kept. If nobody is in range the old one stays
        // as well, and with no target at all SpellTargetPos keeps its former value.
        if (const Ref<Transform> found = randomEnemyWithin(Range)) CurrentTarget = found;
    }
    if (CurrentTarget) SpellTargetPos = CurrentTarget;
}

void PlayerInfo::AutoTargetting() {
    // Compares squares to avoid a root: a Range of 15 replaces targets beyond 225.
    if (!isWorthAiming(CurrentTarget) || squaredDistance(position(), CurrentTarget->position()) > Range * Range)
        ButtonTarget();
    TargetRotation(CurrentTarget);
}

void PlayerInfo::TargetRotation(Ref<Transform> ValTarget) {
    // Turns only the yaw, so the hero stays upright when the target stands higher or lower.
    if (ValTarget) transform().setYaw(GetAngle(position(), ValTarget->position()));
}

}  // namespace hw
