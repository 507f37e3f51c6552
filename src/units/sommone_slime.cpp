/*
 * Runs a slime from its landing to its death. It is marked dead from construction, and init,
 * called on landing, starts the life and the Forward routine. Forward walks to a random gather
 * point and then keeps setting the "Attack" trigger, while the blow is in Attacks, registered as
 * an operation. Death and ResetObject both leave the slime marked dead and inactive, which is how
 * its cargo recognizes one that it can send out again.
 */
#include "units/sommone_slime.hpp"

#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "units/combat.hpp"
#include "units/wave_field.hpp"
#include "units/wave_rules.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.control = UnitTraits::Control::HitOnly};

constexpr float kSquaredArrival = 2;
constexpr float kBurstRadius = 5;
constexpr int kMostBurst = 3;
constexpr int kExperienceChance = 20;

}  // namespace

HW_COMPONENT(SommoneSlime);

SommoneSlime::SommoneSlime() : DefenceUnit(kTraits) {
    // Until init has run, Death returns at once and healing is ignored.
    isDeath = true;
}

void SommoneSlime::describe(Fields& fields) {
    DefenceUnit::describe(fields);
    HW_FIELDS(Boom);
    HW_OPERATIONS(Attacks);
}

void SommoneSlime::init(int level, int) {
    beginLife(level, -1);
    // Slimes that burst take the stats of the ordinary rank, the others those of the middle rank.
    const auto [motion, stats] = waveStats(Name, Boom ? WaveRank::Ordinary : WaveRank::Middle, level);
    takeStats(motion, stats);
    CurrentTarget = WaveField::castle();
    const float speed = dice().range(0.035f, 0.06f);
    animator = get<Animator>();
    animator->setEnabled(true);
    animator->setTrigger("Run");
    Handler = run(Forward(WaveField::randomGatherPoint(position().y), speed));
}

Routine SommoneSlime::Forward(Vec3 TargetPos, float Speed) {
    for (bool arrived = false; !arrived; co_await nextFrame()) {
        transform().setPosition(moveTowards(position(), TargetPos, Speed));
        // The limit is a squared distance, so the slime stops about 1.4 from the point.
        arrived = squaredDistance(position(), TargetPos) <= kSquaredArrival;
    }
    for (;; co_await nextFrame()) {
        animator->setTrigger("Attack");
        co_await seconds(1.5f);
    }
}

void SommoneSlime::Attacks() {
    strike(CurrentTarget, DeathKind::Normal);
}

void SommoneSlime::getHeal(const HealInfo& heal) {
    if (!isDeath) DefenceUnit::getHeal(heal);
}

void SommoneSlime::Death() {
    if (isDeath) return;
    // Set before the burst and the rewards, so that a nested call to Death returns at its first
    // line.
    isDeath = true;
    if (Boom) strikeArea(position(), kBurstRadius, kPlayerSide, kMostBurst, DeathKind::Blood);
    GM->getGeneral(DeathAudio);
    AllHandler();
    if (dice().percent(kExperienceChance)) showDamage->ExpUP(xPStat.EXP);
    showDamage->Request_AnimsDeath(position(), Name);
    // Parking comes after the burst and the death effect, since both use the place where the slime
    // died.
    transform().setPosition(withY(WaveField::kParking, position().y));
    object().setActive(false);
}

void SommoneSlime::ResetObject() {
    isDeath = true;
    AllHandler();
    // init fills the animator, but the cargo resets its slimes before their first landing, when it
    // is still empty.
    if (animator) animator->setEnabled(false);
    object().setActive(false);
}

}  // namespace hw
