/*
 * Holds what a boss's attacks and spells do, by kind. BossWave calls SpellConfirm when the
 * cooldown is over; two kinds cast right there, the healer does nothing, and the rest set the
 * "Skill1" trigger and cast in SpellAttack. Spells that last run in SpellHandler, apart from the
 * main routine, so the boss can go on fighting and AllHandler can still cut them off.
 */
#include "core/gamemanger.hpp"
#include "platform/animation/animator.hpp"
#include "units/combat.hpp"
#include "units/wave_boss.hpp"

namespace hw {
namespace {

constexpr float kBlastRadius = 5;
constexpr int kMostCleaved = 5;
constexpr int kMostBlasted = 3;
constexpr float kHealRadius = 8;
constexpr int kMostHealed = 20;
constexpr float kShieldSeconds = 10;

}  // namespace

void WaveBoss::Attacks() {
    // Between the trigger and the blow the boss may have died or dropped its target.
    if (!CurrentTarget || isDeath) return;
    const Vec3 target = CurrentTarget->position();
    if (waveBossKind == WaveBossKind::UnitAttack) {
        // Centered on the target, not on the boss, so it reaches defenders who stand behind the
        // target.
        forEachInSphere(target, kBlastRadius, kPlayerSide, kMostCleaved,
                        [this](AllUniOBJ& victim) { strike(victim, DeathKind::Explosion, -0.3f); });
    } else if (waveBossKind == WaveBossKind::AllHeal) {
        OpenObject->setActive(true);
        // Moves the effect over the target but keeps the effect's own height.
        OpenObject->setPosition(withY(target, OpenObject->position().y));
        forEachInSphere(target, kHealRadius, kEnemySide, kMostHealed, [this](AllUniOBJ& patient) { heal(patient); });
    } else if (squaredDistanceTo(CurrentTarget) <= PowDistance) {
        // The target was in reach when the attack began; if it has moved out since, the blow
        // misses.
        strike(CurrentTarget, DeathKind::Explosion);
    }
}

/// The cooldown has run out.
void WaveBoss::SpellConfirm() {
    switch (waveBossKind) {
        case WaveBossKind::TowerAttack:
            SpellObject->setActive(true);
            strikeArea(position(), kBlastRadius, kPlayerSide, kMostBlasted, DeathKind::Blood);
            break;
        case WaveBossKind::CastleAttack:
            SpellObject->setActive(true);
            SpellHandler = run(SpellGoing());
            break;
        // The healer's spell is kept for its death, where Death calls SpellAttack.
        case WaveBossKind::AllHeal: break;
        default: animator->setTrigger("Skill1");
    }
}

/// The spell clip's event, and the healer's last act. The boss hunter's effect carries its own damage.
void WaveBoss::SpellAttack() {
    // These two have already cast in SpellConfirm, so a call here must not start the spell again.
    if (waveBossKind == WaveBossKind::TowerAttack || waveBossKind == WaveBossKind::CastleAttack) return;
    SpellObject->setActive(true);
    SpellHandler = run(SpellGoing());
}

Routine WaveBoss::SpellGoing() {
    if (waveBossKind == WaveBossKind::UnitAttack) {
        // 20 pulses of 0.25 s make 5 s; the hero hunter's 4 of 0.2 s make 0.8 s.
        co_await pulse(20, 0.25f, -0.6f);
    } else if (waveBossKind == WaveBossKind::HeroAttack) {
        co_await pulse(4, 0.2f, -0.2f);
    } else if (waveBossKind == WaveBossKind::CastleAttack) {
        ARMORBUFF = 0.5f;
        co_await seconds(kShieldSeconds);
        ARMORBUFF = 1;
    } else if (waveBossKind == WaveBossKind::AllHeal) {
        healEveryEnemy();
    }
}

Routine WaveBoss::pulse(int count, float interval, float value) {
    for (int i = 0; i < count; ++i) {
        // The position is read anew for each pulse, so the area moves with the boss.
        strikeArea(position(), kBlastRadius, kPlayerSide, kMostBlasted, DeathKind::Blood, value);
        co_await seconds(interval);
    }
}

/// Shares its whole HP out.
void WaveBoss::healEveryEnemy() {
    // Gathered in full first, because each share depends on how many there are.
    List<Ref<AllUniOBJ>> patients;
    for (const Enemys_info& enemy : GM->Enemys) {
        if (isOnField(enemy.Enemys)) patients.push_back(enemy.Enemys->get<AllUniOBJ>());
    }
    HealInfo share = Heals();
    // With an OriHP of 900 and three patients, each gets 300. The lower bound of 1 avoids a
    // division by zero when nobody is on the field.
    share.Damage = OriHP / static_cast<float>(std::max(patients.count(), 1));
    for (const Ref<AllUniOBJ>& patient : patients) patient->getHeal(share);
}

}  // namespace hw
