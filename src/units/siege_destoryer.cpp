/*
 * Moves and fires three kinds of siege engine. After init, one endless routine drives the engine:
 * it either chases the player or rolls along x to a goal, and in range it sets the "Attack"
 * trigger. The blow itself is in Attacks, which describe registers as an operation. A thrown stone
 * flies in a second routine under ShootHandler, so AllHandler has to stop that one too.
 */
#include "units/siege_destoryer.hpp"

#include "core/gamemanger.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"
#include "units/lob.hpp"
#include "units/wave_field.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.hitSound = false, .control = UnitTraits::Control::Ignored, .healthBar = true};

// CountShoot indexes the children of Shooter up to this number, so Shooter needs at least that
// many.
constexpr int kBallistaShots = 2;
constexpr float kStoneRadius = 10;
constexpr int kMostCrushed = 4;

}  // namespace

HW_COMPONENT(SiegeDestoryer);

SiegeDestoryer::SiegeDestoryer() : SiegeUnit(kTraits) {}

void SiegeDestoryer::describe(Fields& fields) {
    SiegeUnit::describe(fields);
    HW_FIELDS(sigeKind, AttackRange, Shooter, InitVector);
    HW_OPERATIONS(Attacks);
}

void SiegeDestoryer::init(int level, int) {
    enterField(level);
    CountShoot = 0;
    unitInfos.MoveSpeed *= dice().range(0.95f, 1.35f);
    if (sigeKind == SigeKind::Balista) {
        // No castle target is set on this path: the routine picks the player itself once the
        // player is on the field.
        Handler = run(YesBalista());
        return;
    }
    if (sigeKind == SigeKind::Capatal) {
        reloadStone();
        // The goal is this x, but the engine halts AttackRange before it: with a goal of 30 and a
        // range of 50 it stops at about x = 80.
        OrderVertorX = dice().range(27.f, 35.f);
    }
    CurrentTarget = WaveField::castle();
    Handler = run(NoBalista());
}

void SiegeDestoryer::AllHandler() {
    SiegeUnit::AllHandler();
    stop(ShootHandler);
}

Routine SiegeDestoryer::YesBalista() {
    for (WaveField::Pace pace;; co_await nextFrame()) {
        pace.advance();
        // The frame that picks a target does nothing else; the chase or the shot begins on the
        // next one.
        if (!CurrentTarget) {
            if (isOnField(GM->Player)) CurrentTarget = GM->Player;
        } else if (squaredDistanceTo(CurrentTarget) < AttackRange * AttackRange) {
            Shooter->setActive(true);
            transform().setYaw(GetAngle(position(), CurrentTarget->position()) + 90);  // it shoots along its -x
            animator->setTrigger("Attack");
            co_await seconds(2.5f);
        } else {
            transform().setPosition(
                moveTowards(position(), CurrentTarget->position(), unitInfos.MoveSpeed * pace.factor()));
        }
    }
}

Routine SiegeDestoryer::NoBalista() {
    for (WaveField::Pace pace;; co_await nextFrame()) {
        pace.advance();
        // The distance is signed, so an engine that stands beyond its goal also counts as arrived
        // and attacks.
        if (distanceToGoal() > AttackRange) {
            advance(unitInfos.MoveSpeed * pace.factor());
        } else {
            animator->setTrigger("Attack");
            co_await seconds(sigeKind == SigeKind::Rampart ? 2 : 4);
        }
    }
}

void SiegeDestoryer::Attacks() {
    switch (sigeKind) {
        case SigeKind::Rampart:
            GM->getGeneral("Castle2");
            Shooter->setActive(true);
            CurrentTarget->get<AllUniOBJ>()->NormalHit(getDamage(SpellProperty::NONE, DeathKind::Normal, 0.2f), false);
            break;
        case SigeKind::Balista:
            GM->getGeneral("ArrowCombo");
            Shooter->child(CountShoot)->setActive(true);
            // Runs 0, 1, 0 and so on, so the two shots take turns.
            CountShoot = (CountShoot + 1) % kBallistaShots;
            break;
        case SigeKind::Capatal:
            GM->getGeneral("Castle1");
            // lob starts from wherever the stone is, so it must be back on the engine before the
            // throw begins.
            reloadStone();
            restart(ShootHandler, PARABOLLA());
            break;
    }
}

void SiegeDestoryer::reloadStone() {
    Shooter->setParent(object().child(1));
    Shooter->setLocalPosition(InitVector);
}

Routine SiegeDestoryer::PARABOLLA() {
    Shooter->setActive(true);
    // Detached, or the engine's own movement would carry the stone along in flight.
    Shooter->setParent(nullptr);
    // The stone comes down 1 to 1.8 below the target's position and up to 8 to either side in z; x
    // is not scattered.
    const Vec3 scatter{0, -dice().range(1.f, 1.8f), dice().range(-8.f, 8.f)};
    co_await lob(Shooter, CurrentTarget->position() + scatter);
    // The impact effect is a child of the stone, so the stone stays active for the quarter second
    // that the effect shows.
    landStone();
    co_await seconds(0.25f);
    Shooter->child(0)->setActive(false);
    Shooter->setActive(false);
}

void SiegeDestoryer::landStone() {
    GM->getSpellFX("TunderShot");
    Shooter->child(0)->setActive(true);
    forEachInSphere(Shooter->position(), kStoneRadius, kPlayerSide, kMostCrushed, [this](AllUniOBJ& victim) {
        // The castle is hit with a different value from the other victims, of which there are at
        // most four in all.
        const float value = dynamic_cast<CastleUnit*>(&victim) ? 0 : -0.8f;
        victim.NormalHit(getDamage(SpellProperty::NONE, DeathKind::Normal, value), false);
    });
}

void SiegeDestoryer::Death() {
    if (!fall()) return;
    // Hidden separately, because a stone in flight is no longer a child of the engine and would
    // stay in view.
    Shooter->setActive(false);
    object().setActive(false);
}

void SiegeDestoryer::ResetObject() {
    withdraw();
    Shooter->setActive(false);
}

}  // namespace hw
