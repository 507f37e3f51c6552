/*
 * Strikes a target, then animates a chain in two phases: the tip flies out to the target, then
 * returns and draws it along. Each step redraws the chain through CalculateMiddle(), whose false
 * result ends the current phase and skips the next. In a connected realtime duel the hero's chain
 * also holds the opponent's avatar until the routine ends.
 */
#include "spells/chain_hand.hpp"

#include "backend/network_manager.hpp"
#include "defence/ally_boss.hpp"
#include "platform/scene/fields.hpp"
#include "platform/visuals/line.hpp"
#include "raid/network_boss.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_arena.hpp"
#include "spells/abstract_spell.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/castle_unit.hpp"
#include "units/jittered_line.hpp"

namespace hw {
namespace {

constexpr float kRelayWait = 0.06f;
constexpr float kStepSeconds = 0.05f;
constexpr float kShootStep = 0.1f, kPullStep = 0.2f;
constexpr float kRattle = 0.25f;

// A target refused here is still struck and chained, but not moved. A DefenceUnit may be dragged
// only if it is marked as an enemy.
bool canBeDragged(const Object& target) {
    if (target.has<AllyBoss>() || target.has<NetworkBoss>()) return false;
    if (target.has<D_TowerShoot>() || target.has<CastleUnit>()) return false;
    const Ref<DefenceUnit> unit = target.get<DefenceUnit>();
    return !unit || unit->Enemys;
}

}  // namespace

HW_COMPONENT(ChainHand);

void ChainHand::describe(Fields& fields) {
    HW_FIELDS(lineRenderer, hook);
}

void ChainHand::InitChains(Ref<Transform> Targets, bool Players, AbstractSpell& spell) {
    object().setActive(true);
    AbleChain = canBeDragged(*Targets);
    CurrentTarget = Targets;
    start_ = tip_ = position();
    lineRenderer->points.clear();
    // The hit lands at once, before the chain flies, and does not depend on the tip arriving.
    if (const Ref<AllUniOBJ> victim = Targets->get<AllUniOBJ>()) victim->NormalHit(spell.FixedATK(), false);
    chainRoutine = run(LineCalu(Players));
}

Routine ChainHand::LineCalu(bool Players) {
    if (const Ref<RealtimeArena> realtime = Players ? gateway().realtimeArena : nullptr;
        realtime && realtime->Connect) {
        co_await seconds(kRelayWait);
        holdAvatar(true);
    }
    bool holds = true;
    for (float way = 0; holds && way < 1; co_await seconds(kStepSeconds)) {
        way += kShootStep;
        // The target is looked up at each step because it may move or vanish during the flight.
        // Its height is replaced by the chain's, which keeps the chain level.
        if (CurrentTarget) tip_ = lerp(tip_, withY(CurrentTarget->position(), position().y), way);
        holds = CalculateMiddle();
    }
    for (float way = 0; holds && way < 1; co_await seconds(kStepSeconds)) {
        way += kPullStep;
        tip_ = lerp(tip_, position(), way);
        if (AbleChain && isOnField(CurrentTarget)) {
            const Vec3 from = CurrentTarget->position();
            // Each step covers a share of what is left, so the pull ends on the spot: from 10
            // away, shares of 0.2, 0.4, 0.6, 0.8 and 1 leave 8, 4.8, 1.92, 0.384 and 0. The target
            // keeps its own height.
            CurrentTarget->setPosition(lerp(from, withY(position(), from.y), way));
        }
        holds = CalculateMiddle();
    }
    // Both phases lead here even when cut short, so the avatar is let go if it still exists.
    holdAvatar(false);
    stop(chainRoutine);
    object().setActive(false);
}

bool ChainHand::CalculateMiddle() {
    if (!isOnField(CurrentTarget)) return false;
    lineRenderer->points = jitteredLine(start_, tip_, kRattle);
    if (hook) hook->setPosition(tip_);
    return true;
}

void ChainHand::holdAvatar(bool held) const {
    if (const Ref<PVPEnemy> avatar = CurrentTarget ? CurrentTarget->get<PVPEnemy>() : nullptr)
        avatar->AbleTrans = !held;
}

}  // namespace hw
