/*
 * Flies a fire, ice or acid shell to its target and plays out what happens there. The shared
 * flight steps toward the target until it is near, bursts, and then awaits the impact of the kind;
 * when that routine ends, the base class puts the shell back in the pool. Each impact chooses its
 * branch by which of the authored options is set. Strikes and slows are rolled by the tower at the
 * moment they land, while poison is built from the tower's damage at that same moment.
 */
#include "towers/elemental_shells.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

// Compared with a squared distance, so the shell bursts within about 1.73 units of the aim point,
// more than one step of flight.
constexpr float kSquaredHitDistance = 3;
// One unit every 0.02 seconds is nominally 50 units a second.
constexpr float kFlightStep = 1, kFlightInterval = 0.02f;
constexpr float kPlainHold = 0.5f;

constexpr int kWallStrikes = 3;

constexpr float kChillSpeed = 0.4f, kChillSeconds = 2;
// The slow outlasts the shell, whose freezing impact ends after one second.
constexpr float kFrozenSpeed = 0.25f, kFrozenSeconds = 4;
constexpr int kBlizzardGusts = 4;

constexpr float kPoisonShare = 0.25f, kBurstPoisonShare = 0.2f;
constexpr float kShieldSeconds = 3;

}  // namespace

HW_COMPONENT(FireShoot);
HW_COMPONENT(IceShoot);
HW_COMPONENT(AcidShoot);

void ElementalShell::describe(Fields& fields) {
    Projectile::describe(fields);
    HW_FIELDS(Explosion);
}

Routine ElementalShell::ShootBullet() {
    // Target is tested before the distance, because the distance is measured from the target. A
    // shell whose target vanishes in flight ends without a burst or a hit.
    for (; Target && !isOnTarget(kSquaredHitDistance); co_await seconds(kFlightInterval)) stepTowardTarget(kFlightStep);
    if (!Target) co_return;
    burst(Explosion);
    co_await impact();
}

// Keeps the shell's own place on the map but takes the target's height. It reads Target unchecked,
// so call it at the start of an impact, before any wait in which the target could vanish.
void ElementalShell::showOnGround(const Ref<Object>& effect) const {
    showAt(effect, withY(position(), Target->position().y));
}

// FireShoot

void FireShoot::describe(Fields& fields) {
    ElementalShell::describe(fields);
    HW_FIELDS(Child, MagMa, Wall);
}

// Magma takes precedence when a wall is set too.
Routine FireShoot::impact() {
    if (MagMa) {
        co_await MagmaAttack();
    } else if (Wall) {
        co_await WallAttaCk();
    } else {
        // A negative value lowers the roll: at -0.2 a hit of 100 comes to 80.
        scorch({.radius = 1, .limit = 2}, -0.2f);
        co_await seconds(kPlainHold);
    }
}

Routine FireShoot::MagmaAttack() {
    showOnGround(MagMa);
    scorch({.radius = 5, .limit = 4}, -0.1f);
    co_await seconds(1);
}

Routine FireShoot::WallAttaCk() {
    showOnGround(Wall);
    // Strikes fall at 0, 1 and 2 seconds, each on whoever is near at that time. Each carries 40
    // percent of a hit, so a foe that stays takes about 1.2 hits in all.
    for (int pass = 0; pass < kWallStrikes; ++pass) {
        scorch({.radius = 5, .limit = 5}, -0.6f);
        co_await seconds(1);
    }
}

// The roll is made inside the loop, so each victim has a hit of its own.
void FireShoot::scorch(Area area, float Value) const {
    for (const Ref<AllUniOBJ>& struck : victimsAround(position(), area)) struck->NormalHit(roll(Value), false);
}

// IceShoot

void IceShoot::describe(Fields& fields) {
    ElementalShell::describe(fields);
    HW_FIELDS(Child, Blizzard, Freazing);
}

Routine IceShoot::impact() {
    if (Freazing) {
        co_await FreazingAttack();
    } else if (Blizzard) {
        co_await BlizzardAttack();
    } else {
        if (isOnField(Target)) victim()->SlowAttaCk(roll(), kChillSpeed, kChillSeconds);
        co_await seconds(kPlainHold);
    }
}

Routine IceShoot::FreazingAttack() {
    chill({.radius = 4, .limit = 5}, kFrozenSpeed, kFrozenSeconds);
    co_await seconds(1);
}

Routine IceShoot::BlizzardAttack() {
    showOnGround(Blizzard);
    // Gusts come at 0, 0.75, 1.5 and 2.25 seconds. A chill of 2 seconds is longer than the gap, so
    // it still runs when the next gust comes.
    for (int gust = 0; gust < kBlizzardGusts; ++gust) {
        chill({.radius = 3, .limit = 3}, kChillSpeed, kChillSeconds);
        co_await seconds(0.75f);
    }
    co_await seconds(1);  // it dies down
}

void IceShoot::chill(Area area, float speedFactor, float duration) const {
    for (const Ref<AllUniOBJ>& struck : victimsAround(position(), area))
        struck->SlowAttaCk(roll(), speedFactor, duration);
}

// AcidShoot

void AcidShoot::describe(Fields& fields) {
    ElementalShell::describe(fields);
    HW_FIELDS(Poison, PoisonSheild, CriticalPoison);
}

Routine AcidShoot::impact() {
    // The critical burst takes precedence over the shield, and it replaces the plain poisoning.
    if (CriticalPoison) {
        co_await CriticalPoisonAttack();
    } else if (!PoisonSheild) {
        Attacks();
        co_await seconds(kPlainHold);
    } else {
        // Poison follows whether or not the shield was drawn. The target can leave the field
        // during the shield's three seconds, which is why Attacks looks again.
        if (dice().range(0, 2) == 0) co_await PoisonShield();
        Attacks();
    }
}

void AcidShoot::Attacks() {
    if (isOnField(Target)) poison(*victim(), kPoisonShare);
}

Routine AcidShoot::CriticalPoisonAttack() {
    showOnGround(CriticalPoison);
    for (const Ref<AllUniOBJ>& struck : victimsAround(position(), {.radius = 2.5f, .limit = 3}))
        poison(*struck, kBurstPoisonShare);
    co_await seconds(1);
    TowerShoot->Target = {};  // so that the tower spreads its poison
}

Routine AcidShoot::PoisonShield() {
    showAt(PoisonSheild, Target->position());
    // Once false it stays false, so a cloud that has lost its target stays where it was and stings
    // no more, even if the target returns to the field.
    bool clings = true;
    for (float age = 0, sinceSting = 0; age < kShieldSeconds; co_await nextFrame()) {
        age += Time::deltaTime();
        sinceSting += Time::deltaTime();
        clings = clings && isOnField(Target);
        // Continue still runs the wait in the loop's header, so the remaining time passes frame by
        // frame.
        if (!clings) continue;
        PoisonSheild->setPosition(Target->position());
        // Counting restarts from zero after each sting. At ordinary frame rates that gives two
        // stings, just after 1 and just after 2 seconds, since a third would fall past the end.
        if (sinceSting > 1) {
            sinceSting = 0;
            strike();
        }
    }
    co_await seconds(0.05f);
}

// Damage is read at the impact, so a level-up during the flight counts. With damage 100, a share
// of 0.25 makes a source of 25. Without Poison both critical values are zero.
void AcidShoot::poison(AllUniOBJ& struck, float share) {
    const DotDamageInfo source{.Critical = Poison ? TowerShoot->Critical : 0,
                               .CiriticalDamage = Poison ? TowerShoot->CriticalDamage : 0,
                               .Damage = static_cast<float>(TowerShoot->Damage) * share,
                               .Who = TowerShoot->transform(),
                               .SkillValue = Poison ? 1 : 0,
                               .property = SpellProperty::POISON};
    struck.DotDam(makeDot(source, 0.3f, 4));
}

}  // namespace hw
