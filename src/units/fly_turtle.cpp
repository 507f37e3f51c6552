/*
 * Runs a flying siege unit that drops bomb slimes on its approach, then hits the castle at a fixed
 * interval. Two cargos hold its slimes: bombs leave one at a time, while the summons are scattered
 * together, once per life. Either the approach or Death() triggers that scattering, and
 * `ParabolaSommone` tells Death() whether it still has to happen before the kill is granted.
 */
#include "units/fly_turtle.hpp"

#include "core/debug.hpp"
#include "core/show_damage.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "units/wave_field.hpp"
#include "units/wave_rules.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.control = UnitTraits::Control::HitOnly, .healthBar = true};
constexpr SlimeThrow kThrow{.flightSeconds = 3.5f, .halfGravity = 7, .unevenPace = false};

constexpr float kStopsShortBy = 15;
constexpr float kCastleHitInterval = 2;
constexpr float kBombRange = 9;
constexpr float kBombStep = 0.3f;

}  // namespace

HW_COMPONENT(FlyTurtle);

FlyTurtle::FlyTurtle() : SiegeUnit(kTraits) {}

void FlyTurtle::describe(Fields& fields) {
    SiegeUnit::describe(fields);
    HW_FIELDS(ShootExplostion, Sommone, ShootSommone, SommoneParent, ShootSommoneParent);
}

void FlyTurtle::init(int level, int) {
    enterField(level);
    // A reused turtle would otherwise die without shedding its slimes.
    ParabolaSommone = false;
    CurrentTarget = WaveField::castle();
    summons_.load(Sommone, SommoneParent);
    bombs_.load(ShootSommone, ShootSommoneParent);
    for (const SlimeCargo* cargo : {&summons_, &bombs_}) {
        cargo->stowAll();
        cargo->enlist();
    }
    Handler = run(GoCatsle(dice().range(0.05f, 0.1f)));
}

// The base class cannot reach these two private handles.
void FlyTurtle::AllHandler() {
    SiegeUnit::AllHandler();
    stop(ShootHanlder);
    stop(ParabolaHandler);
}

Routine FlyTurtle::GoCatsle(float Speed) {
    float timer = 0;
    // Counts launch attempts, including those where no bomb could leave. The wait sits in the loop
    // header so that `continue` also yields a frame.
    for (int shotsToDrop = dice().range(3, 7); distanceToGoal() > kStopsShortBy; co_await nextFrame()) {
        advance(Speed);
        // The limit is drawn anew each frame, so the pause ends somewhere between 1 and 1.6
        // seconds, more often early than late.
        if (timer <= dice().range(1.f, 1.6f)) {
            timer += Time::deltaTime();
            continue;
        }
        timer = 0;
        launchBomb();
        if (--shotsToDrop == 0) ParabolaHandler = run(PARABOLLA());
    }
    for (;; co_await nextFrame()) {
        timer += Time::deltaTime();
        if (timer <= kCastleHitInterval) continue;
        timer = 0;
        ShootExplostion->setActive(true);
        strike(CurrentTarget, DeathKind::Normal);
    }
}

/// One bomb is in the air at a time.
void FlyTurtle::launchBomb() {
    // Checked before takeOne(), so no bomb leaves the cargo while another is falling.
    const Ref<SommoneSlime> bomb = isRunning(ShootHanlder) ? nullptr : bombs_.takeOne();
    if (!bomb) return;
    ShootHanlder = run(BoomSlimeShoot(bomb));
    ShootExplostion->setActive(true);
}

Routine FlyTurtle::BoomSlimeShoot(Ref<SommoneSlime> bomb) {
    // From x = 20 the bomb comes down between 9 and 13, at height 0, which ends the loop.
    const Vec3 goal{bomb->position().x + dice().range(-2.f, 2.f) - kBombRange, 0, bomb->position().z};
    while (bomb->position().y > 0) {
        bomb->transform().setPosition(moveTowards(bomb->position(), goal, kBombStep));
        co_await seconds(0.01f);
    }
    Debug::Log("?!>@#?");
    landSlime(*bomb, Level);
    bomb->transform().setEulerAngles({-25, -270, 0});
}

// Shed in flight, the turtle is still alive here and Death() grants the kill later. Started by
// Death(), the routine grants it itself once the slimes are out.
Routine FlyTurtle::PARABOLLA() {
    ParabolaSommone = true;
    co_await summons_.scatter(position(), kThrow, Level);
    if (isDeath) grantKill();
}

void FlyTurtle::Death() {
    // Repeated calls stop here, so the kill is not granted twice.
    if (!fall()) return;
    // A slime left hanging could not be hurt, and the wave would never end.
    bombs_.landStragglers(Level);
    summons_.landStragglers(Level);
    if (ParabolaSommone) {
        grantKill();
    } else {
        ParabolaHandler = run(PARABOLLA());
    }
}

void FlyTurtle::grantKill() {
    grantWaveKill(*this, WaveRank::Middle);
    showDamage->Request_AnimsDeath(position(), Name);
    park();
}

void FlyTurtle::ResetObject() {
    withdraw();
    summons_.stowAll();
    bombs_.stowAll();
    object().parent()->setActive(false);
}

}  // namespace hw
