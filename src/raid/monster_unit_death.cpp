// How a monster dies, and what that earns.

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "platform/animation/animator.hpp"
#include "platform/models/model.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "raid/monster_unit.hpp"
#include "realtime/realtime_arena.hpp"
#include "town/journal.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr int kInfinityKillsCounter = 2;
constexpr int kHuntKillsCounter = 3;
constexpr float kOrdinaryDeathSeconds = 1;
constexpr float kEliteDeathSeconds = 2;
constexpr float kFlightStep = 0.02f;
constexpr float kFlightRise = 1.2f;
constexpr float kRagDollSeconds = 10;

}  // namespace

// The isDeath test makes the reward come once per life. A kind of death listed in MyDeath removes
// the body at once, with an extra effect for Explosion; Normal and unlisted kinds go through
// fall().
void MonsterUnit::Death() {
    if (isDeath) return;
    GM->getGeneral(DeathAudio);
    stopLiving();
    reward();
    if (CurrentDeath == DeathKind::Normal || !MyDeath.contains(CurrentDeath)) return fall();
    if (CurrentDeath == DeathKind::Explosion) showDamage->Request_AnimsDeath(position(), getName());
    leaveField();
}

void MonsterUnit::DestroyObject() {
    stopLiving();
    if (!rules.inHunt) return destroy(object());
    if (animator) {
        animator->setBool("Death", true);
        animator->setTrigger("Dead");
    }
    if (rules.elite) object().setActive(false);
}

// The collider stays off until init and the agent until enterField.
void MonsterUnit::stopLiving() {
    isDeath = true;
    AllHandler();
    if (agent) agent->setEnabled(false);
    get<Collider>()->setEnabled(false);
}

void MonsterUnit::reward() {
    if (rules.inHunt) GM->networkManager->realtimeArena->BossSommmonPoint(KillPoint, Netowrk_LoadNumber);
    Journal::journal->Increment(rules.inHunt ? kHuntKillsCounter : kInfinityKillsCounter, 1);
    if (!rules.elite) showDamage->Request_Blood(raised(position(), FixedY / 2));
    showDamage->ExpUP(xPStat.EXP);
    if (rules.inHunt) showDamage->Request_HUNT(overhead(), Level, rules.elite ? 1 : 0);
}

void MonsterUnit::fall() {
    animator->setBool("Death", true);
    if (RagDoll) {
        animator->setEnabled(false);
        showRagDoll(true);
        flying_ = run(FlyDeath());
    } else {
        animator->setTrigger("Dead");
        // Invoked by name, so the string must match the operation registered in describe.
        invokeLater("AnimationDeath", rules.elite ? kEliteDeathSeconds : kOrdinaryDeathSeconds);
    }
}

// Swaps the monster's own model for the ragdoll, or back. Only the first child with "shadow" in
// its name is switched, and without a RagDoll nothing changes.
void MonsterUnit::showRagDoll(bool shown) {
    if (!RagDoll) return;
    RagDoll->setActive(shown);
    if (const Ref<Model> body = get<Model>()) body->setEnabled(!shown);
    for (const Ref<Object>& child : object().children()) {
        if (child->name.find("shadow") != std::string::npos) return child->setActive(!shown);
    }
}

Routine MonsterUnit::FlyDeath() {
    const Vec3 start = position();
    // The factor on forward is negative, so the body flies 8.5 to 10 units backwards, and 1.2 up.
    const Vec3 end = raised(start + transform().forward() * dice().range(-10.f, -8.5f), kFlightRise);
    for (float t = 0; t < 1; co_await seconds(kFlightStep)) {
        t += kFlightStep;
        // Lerps from the current position, not from `start`, so each step covers the share t of
        // what is left: 2% on the first step, half of the remainder at t = 0.5.
        transform().setPosition(lerp(position(), end, t));
    }
    co_await seconds(kRagDollSeconds);
    leaveField();
    // Back on the ground, for its next life.
    transform().setPosition(start);
}

}  // namespace hw
