/*
 * Sends a burst forward from the hero in ticks, striking enemies around it as its sphere widens. A
 * cast stores the damage and the stride, which the routine reads at each tick, and the routine
 * ends by calling SpellActionStop itself.
 */
#include "heroes/alldirection_shoot.hpp"

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr float kStride = 0.8f;
constexpr float kTick = 0.1f;
constexpr float kDuration = 0.5f;
constexpr float kGrowth = 16;  // of the radius, in a second

}  // namespace

HW_COMPONENT(AlldirectionShoot);

void AlldirectionShoot::describe(Fields& fields) {
    HW_FIELDS(Explosion);
}

void AlldirectionShoot::SpellActionState(Ref<Transform> /*pos*/, bool /*fly*/, int damage) {
    const Transform& hero = hub().playerInfo->transform();
    Damage = damage;
    // Takes the hero's place but keeps the burst's own height.
    Explosion->setPosition(withY(hero.position(), Explosion->position().y));
    Explosion->setParent(nullptr);
    object().setActive(true);
    Forward = hero.forward() * kStride;
    // A cast during a burst starts no second routine; the running one goes on from the new place
    // with the new damage.
    if (!handle) handle = run(DirectionShot());
}

Routine AlldirectionShoot::DirectionShot() {
    for (float elapsed = 0; elapsed < kDuration; co_await seconds(kTick)) {
        elapsed += kTick;
        Explosion->setPosition(Explosion->position() + Forward);
        // The radius grows from 1.6 at the first tick to 8 at the fifth. An enemy who stays inside
        // is struck again at each tick.
        const Colliders found = Physics::overlapSphere(Explosion->position(), kGrowth * elapsed, kEnemySide);
        forFirst(found, found.count(), [this](AllUniOBJ& victim) {
            victim.NormalHit({.Damage = roll(), .Who = hub().playerInfo->transform()}, false);
        });
    }
    SpellActionStop();
}

void AlldirectionShoot::SpellActionStop() {
    object().setActive(false);
    stop(handle);
}

float AlldirectionShoot::roll() const {
    const auto highest = static_cast<float>(Damage);
    // Proficiency sets the lower end: at 80, a damage of 200 rolls between 160 and 200.
    return dice().range(hub().playerInfo->playerDetail.Proficiency * 0.01f * highest, highest);
}

}  // namespace hw
