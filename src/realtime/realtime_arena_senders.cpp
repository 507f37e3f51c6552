/*
 * Turns what heroes, spells and monsters announce into packets, and keeps the boss gauge and the
 * party's HUD slots. Senders pass through sendToPeers or sendToRelay, apart from the gauge points,
 * and do nothing while RTUntil is empty. Field positions count from 1 and have to match what the
 * receiving controllers read.
 */
#include "realtime/realtime_arena.hpp"

#include "platform/net/relay_ops.hpp"
#include "platform/services/relay_client.hpp"
#include "platform/ui/image.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/player_ui_info.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_contorll.hpp"
#include "realtime/realtime_pvp.hpp"
#include "units/defence_unit.hpp"

namespace hw {

namespace {

/// A duel's target on the wire: whose it is, and which of theirs.
struct NamedTarget {
    int owner = 0;
    int unit = 0;
};

// An avatar is named by its peer and kTheHero. A unit's owner is found by asking each opponent's
// avatar whether it lists the unit; if none does, the owner is kUnlisted. Anything else yields
// zeros.
NamedTarget nameTarget(const Ref<Transform>& target, const RealtimePVP& duel) {
    if (const Ref<PVPEnemy> avatar = target->get<PVPEnemy>()) return {avatar->Mypeer, RealtimePVP::kTheHero};
    const Ref<DefenceUnit> unit = target->get<DefenceUnit>();
    if (!unit) return {};
    const auto owner = std::ranges::find_if(duel.OtherUsers, [&](const PVP_CH& user) {
        return user.avatar && user.transform->get<PVPEnemy>()->SommonNumber(target) != SummonList::kUnlisted;
    });
    return {owner == duel.OtherUsers.end() ? SummonList::kUnlisted : owner->Peer, unit->Netowrk_LoadNumber};
}

}  // namespace

namespace {

/// What a newer report replaces: the health, facing and animations of the hero and the host's boss. A stalled line
/// holds everything until it delivers it all at once, and these would then replay seconds of the past to the others
/// and spend the seat's allowance on it, which a long stall overdraws: the relay would cut the one who stalled. What
/// changes the hunt (blows, heals, kills, the gauge, chat) still goes.
bool isReplacedByTheNext(int opCode) {
    using namespace op;
    constexpr int kReplaced[] = {kBossTarget, kHealth, kSpellAnimation, kBossPose, kFacing, kBossFill};
    return std::ranges::count(kReplaced, opCode) > 0;
}

}  // namespace

void RealtimeArena::sendToPeers(int opCode, RelayData data) {
    if (LineStalled && isReplacedByTheNext(opCode)) return;
    if (RTUntil) RTUntil->sendData(opCode, Delivery::UnreliableSequenced, std::move(data));
}

// Reliable, because the hello and the duel's ready signal are not followed by a newer report that
// would make up for a lost one.
void RealtimeArena::sendToRelay(int opCode, RelayData data) {
    if (RTUntil) RTUntil->sendData(opCode, Delivery::Reliable, std::move(data), {kRelayPeer});
}

void RealtimeArena::BossSommmonPoint(int Point, int Number) {
    // Bypasses sendToRelay for the sake of the other delivery mode. Players do not add the points
    // themselves: the gauge moves when the relay sends its total back under this code.
    if (RTUntil) RTUntil->sendData(op::kBossGauge, Delivery::UnreliableSequenced, {Point, Number}, {kRelayPeer});
}

void RealtimeArena::sendMyHP(float HP) {
    sendToPeers(op::kHealth, {HP});
}

void RealtimeArena::SendHitResult(float Damage, int Vamp, int HPeer) {
    sendToPeers(op::kHitResult, {Damage, Vamp, HPeer});
}

void RealtimeArena::SendSpellAnimation(int Num) {
    sendToPeers(op::kSpellAnimation, {Num});
}

void RealtimeArena::PlayerSendRotation(Vec3 eulerAngles, int anims) {
    sendToPeers(op::kFacing, {anims, eulerAngles});
}

void RealtimeArena::SendTargetSpell(Ref<Transform> Target, int Num) {
    if (!controller_ || !Target) return;
    if (realtimeContent == RealtimeContent::PARTYHUNT) {
        // Has the op code and layout of PlayerSendRotation, a number and then a vector, but the
        // vector is a position here, so only the number tells them apart. Being kFacing, it is
        // also held back while the line is stalled; the duel's kSingleTarget is not.
        sendToPeers(op::kFacing, {Num, Target->position()});
    } else if (realtimeContent == RealtimeContent::HANDARENA) {
        const NamedTarget named = nameTarget(Target, *Pvp_controll);
        sendToPeers(op::kSingleTarget, {controller_->MyPeer, named.owner, named.unit, Num});
    }
}

// The two counts come first, then the peers, then the units. Peer 4 with units 2 and 7 goes out as
// 1, 2, 4, 2, 7. Empty targets, and those that are neither avatar nor unit, are left out and not
// counted.
void RealtimeArena::SendTargetTrans(const List<Ref<Transform>>& Targets) {
    List<int> peers, units;
    for (const Ref<Transform>& target : Targets) {
        if (!target) continue;
        if (const Ref<PVPEnemy> avatar = target->get<PVPEnemy>()) {
            peers.push_back(avatar->Mypeer);
        } else if (const Ref<DefenceUnit> unit = target->get<DefenceUnit>()) {
            units.push_back(unit->Netowrk_LoadNumber);
        }
    }
    RelayData data{peers.count(), units.count()};
    // Stepped before each write, so the first entry lands in field 3, after the counts.
    int field = 2;
    for (const int peer : peers) data.set(++field, peer);
    for (const int unit : units) data.set(++field, unit);
    sendToPeers(op::kMultiTarget, std::move(data));
}

void RealtimeArena::SommonTarget(int Number, Ref<Transform> Targets) {
    if (!controller_ || Number == SummonList::kUnlisted) return;
    RelayData data{controller_->MyPeer, Number};
    // Fields 3 and 4 are present only when the target is an opponent's hero; otherwise the packet
    // ends after the summon's number.
    if (const Ref<PVPEnemy> avatar = Targets ? Targets->get<PVPEnemy>() : nullptr)
        data.set(3, avatar->Mypeer).set(4, RealtimePVP::kTheHero);
    sendToPeers(op::kSummonTarget, std::move(data));
}

void RealtimeArena::SendFiveSecond() {
    if (RealtimePVP::isInArena()) sendToRelay(op::kDuelReady, {0});
}

void RealtimeArena::setBossGauge(int gauge) {
    BossSommon = gauge;
    BossGage->setFill(static_cast<float>(gauge) / kFullBossGauge);
    // The total may arrive full several times; AlreadyBossSommon lets only the first through.
    if (gauge >= kFullBossGauge) AlreadyBossSommon();
}

void RealtimeArena::AlreadyBossSommon() {
    // The flag goes up even without a networkHuntwave, so that has to be in place before a full
    // gauge is set.
    if (!std::exchange(BossSommone, true) && controll->networkHuntwave) controll->networkHuntwave->BossSommon();
}

void RealtimeArena::UIPlayerReset() {
    for (const Ref<PlayerUIInfo>& slot : playerUIInfos) slot->clear();
}

// Passing PlayerUIInfo::kFree finds the first unoccupied slot, which is how a newcomer gets one.
Ref<PlayerUIInfo> RealtimeArena::slotOf(int peer) const {
    const auto found = std::ranges::find_if(playerUIInfos, [peer](const auto& slot) { return slot->PeerId == peer; });
    return found == playerUIInfos.end() ? nullptr : *found;
}

}  // namespace hw
