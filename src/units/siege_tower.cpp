/*
 * Rolls a tower towards the castle and, when it dies, throws its slimes over the field. Each init
 * puts the cargo back aboard before the tower moves; Death then passes control from the walking
 * routine to the scattering one.
 */
#include "units/siege_tower.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"
#include "units/wave_rules.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.hitSound = false, .control = UnitTraits::Control::HitOnly, .healthBar = true};
constexpr SlimeThrow kThrow{.flightSeconds = 2.5f, .halfGravity = 5, .unevenPace = true};

}  // namespace

HW_COMPONENT(SiegeTower);

SiegeTower::SiegeTower() : SiegeUnit(kTraits) {}

void SiegeTower::describe(Fields& fields) {
    SiegeUnit::describe(fields);
    HW_FIELDS(Sommone, SommoneParent);
}

void SiegeTower::init(int level, int) {
    enterField(level);
    // load must come first: the two calls after it work on the berths that it fills.
    summons_.load(Sommone, SommoneParent);
    summons_.stowAll();
    summons_.enlist();
    Handler = run(GoCatsle(dice().range(0.03f, 0.08f)));
}

Routine SiegeTower::GoCatsle(float Speed) {
    for (advance(Speed); distanceToGoal() > 1; advance(Speed)) co_await nextFrame();
}

void SiegeTower::Death() {
    if (fall()) Handler = run(PARABOLLA());
}

Routine SiegeTower::PARABOLLA() {
    co_await summons_.scatter(position(), kThrow, Level);
    // Reached only when the last slime has landed, so the kill counts and the tower vanishes after
    // the whole burst.
    grantWaveKill(*this, WaveRank::Middle);
    park();
}

void SiegeTower::ResetObject() {
    withdraw();
    summons_.stowAll();
}

}  // namespace hw
