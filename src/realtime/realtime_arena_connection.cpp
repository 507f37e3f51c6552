/*
 * Carries a match from its announcement to its teardown. MatchFound rebuilds the roster and calls
 * open, which picks the controller for realtimeContent and connects a relay client; the client's
 * callbacks come back through OnRTReady and route. Routing goes from the match's own op codes to
 * the shared ones, each table handing on what it does not know. controller_ is set before the
 * client exists and dropConnection empties both, so an empty controller_ means that callbacks have
 * nothing to do.
 */
#include "realtime/realtime_arena.hpp"

#include "arena/pvp_script.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/services/relay_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/text.hpp"
#include "realtime/realtime_contorll.hpp"
#include "realtime/realtime_kingdom.hpp"
#include "realtime/realtime_pvp.hpp"
#include "realtime/realtime_scrable.hpp"
#include "realtime/rt_session_info.hpp"

namespace hw {

namespace {

/// Only the relay's script may send these; obeying a peer would let it end the match or summon the boss.
bool isRelaysWord(int opCode, RealtimeContent kind) {
    // routeMembership takes the peer concerned from the packet's sender, so these two arrive under
    // a player's number and must pass whatever the range test below says.
    if (opCode == op::kNewHost || opCode == op::kPeerLeft) return false;
    // An op code numbered from kStartPrompt upwards is refused from players without further change
    // here. The gauge is barred in a hunt alone, where players report points under the same code
    // and the relay answers with the total.
    return opCode >= op::kStartPrompt || (kind == RealtimeContent::PARTYHUNT && opCode == op::kBossGauge);
}

/// What every kind of match understands.
void routeAvatars(SessionController& controller, const RelayPacket& packet) {
    // A code without a case is dropped silently. The callers count on that, as they pass on
    // packets that routeMembership has already handled.
    switch (packet.opCode) {
        case op::kMove: return controller.ReceiveBit(packet);
        case op::kStop: return controller.PlayerRunAnimation(packet);
        case op::kSpellAnimation: return controller.GetSpellAnimation(packet);
        case op::kFacing: return controller.getOtherRotation(packet);
        case op::kClock: return controller.CalculateTimeDelta(packet);
    }
}

// Serves the duel and SCRABLE. A hunt or a kingdom goes to routeAvatars directly, so there a
// kDamage packet has no effect.
void routeCombat(CombatController& controller, const RelayPacket& packet) {
    switch (packet.opCode) {
        case op::kDamage: return controller.getDamage(packet);
        case op::kCondition: return controller.getCondition(packet);
        case op::kHealth: return controller.getHP(packet);
        case op::kHitResult: return controller.getHitResult(packet);
        case op::kMultiTarget: return controller.MultigetTargets(packet);
        case op::kSingleTarget: return controller.SinglegetTargets(packet);
        case op::kSummonTarget: return controller.getSommonTarget(packet);
        default: return routeAvatars(controller, packet);
    }
}

}  // namespace

void RealtimeArena::MatchFound(const MatchFoundMessage& message) {
    // A match may still be announced after the player has left; DisConnectReal has cleared the
    // flag by then.
    if (!expectsMatch_) return;
    // open overwrites controller_ and RTUntil, so the old client has to be destroyed while it can
    // still be reached.
    dropConnection();
    ConnectUserManager = {};
    for (const MatchParticipant& player : message.participants) {
        // The others' accounts are told in a duel only; elsewhere the roster names them once they have said hello.
        if (player.id != backend().userId())
            ConnectUserManager.connectUser.push_back(
                {.Peer = player.peerId, .ID = player.id, .KingdomName = player.displayName});
    }
    // With one participant this game hosts from the start; with two or more, nobody assumes it
    // here.
    Host = message.participants.size() < 2;

    if (realtimeContent == RealtimeContent::HANDARENA) {
        MatchingImage->setActive(false);
        MatchingText->setTerm("CompleteMatching");
    } else {
        MatchID = message.matchId;
        // AlreadyBossSommon acts once until this is cleared, so without the reset a second hunt
        // would never get its boss.
        BossSommone = false;
        setBossGauge(0);
    }
    open(RTSessionInfo(message));
}

// RAID falls to the default, and the kingdom and SCRABLE controllers are empty until their scenes
// hand them over. open then creates no client.
Ref<SessionController> RealtimeArena::controllerFor(RealtimeContent kind) const {
    switch (kind) {
        case RealtimeContent::PARTYHUNT: return controll;
        case RealtimeContent::HANDARENA: return Pvp_controll;
        case RealtimeContent::KINGDOM: return Kingdom_controll;
        case RealtimeContent::SCRABLE: return Scrable_controll;
        default: return {};
    }
}

void RealtimeArena::open(const RTSessionInfo& info) {
    controller_ = controllerFor(realtimeContent);
    if (!controller_) return;
    RTUntil = object().add<RelayClient>();
    // Looks at controller_ when called, since the match may have been dropped in the meantime.
    const auto onPeerLeft = [this](int peer) {
        if (controller_) controller_->DisconnectPlayer(peer);
    };
    RTUntil->configure(info.GetAccessToken(), {.peerConnected = {},
                                               .peerDisconnected = {this, onPeerLeft},
                                               .ready = {this, [this](bool ready) { OnRTReady(ready); }},
                                               .packet = {this, [this](const RelayPacket& packet) { route(packet); }}});
    RTUntil->connect();
}

void RealtimeArena::OnRTReady(bool ready) {
    // Kept in a local because dropConnection empties controller_, and the controller has yet to
    // hear of the loss. It is told afterwards, when the senders already find no client.
    const Ref<SessionController> controller = controller_;
    if (!controller) return;
    if (!ready) {
        dropConnection();
        return controller->onConnectionLost();
    }
    sayHello();
    controller->Start_Session(*RTUntil->peerId());
    // Raised last, so that onFocus cannot repeat the hello before the session has started.
    Connect = true;
}

// Peer 3 with the nickname Mina sends "3:Mina". RTUntil must be set, which Connect guarantees for
// onFocus; sendToRelay looks at RTUntil and not at Connect, so the first hello goes out while
// Connect is still false.
void RealtimeArena::sayHello() {
    if (const std::optional<int> peer = RTUntil->peerId())
        sendToRelay(op::kHello, {fmt::format("{}:{}", *peer, gateway().MyNickname)});
}

void RealtimeArena::onFocus(bool focused) {
    if (focused && Connect && realtimeContent != RealtimeContent::HANDARENA) sayHello();
}

// Each member is emptied before its old value is used. A callback raised by disconnect thus finds
// no controller_ and returns, instead of tearing down again or reporting a lost connection. A
// second call does nothing.
void RealtimeArena::dropConnection() {
    Connect = false;
    if (const Ref<SessionController> controller = std::exchange(controller_, {})) controller->KillCoruntine();
    if (const Ref<RelayClient> relay = std::exchange(RTUntil, {})) {
        relay->disconnect();
        destroyComponent(relay);
    }
}

void RealtimeArena::DisConnectReal() {
    // Read before dropConnection empties RTUntil; afterwards a running match would look as if
    // there were nothing to withdraw.
    const bool requestStands = RTUntil || ArenaMatching;
    expectsMatch_ = false;
    LineStalled = false;
    showQueued(false);
    AskMatchingStart->setActive(false);
    dropConnection();
    if (requestStands) withdrawRequest();
}

// Routing

void RealtimeArena::route(const RelayPacket& packet) {
    if (!controller_) return;
    // Comes before the sender check, so a packet refused there still shows that the line is alive.
    controller_->heard();
    if (packet.sender != kRelayPeer && isRelaysWord(packet.opCode, realtimeContent)) return;
    // The controllers dereferenced below are the one open chose by this same realtimeContent.
    // Changing the kind while a connection is open would hand packets to another controller, or to
    // an empty one.
    switch (realtimeContent) {
        case RealtimeContent::PARTYHUNT: return OnPacketReceivedToParty(packet);
        case RealtimeContent::HANDARENA: return OnPacketReceivedToPVP(packet);
        case RealtimeContent::KINGDOM: return routeChannel(*Kingdom_controll, packet);
        case RealtimeContent::SCRABLE: return OnPacketReceivedToScrable(packet);
        case RealtimeContent::RAID: return;
    }
}

void RealtimeArena::OnPacketReceivedToParty(const RelayPacket& packet) {
    RealtimeContorll& hunt = *controll;
    switch (packet.opCode) {
        // The number replaces the gauge and is not added to it. A packet without one leaves the
        // gauge as it was.
        case op::kBossGauge: return setBossGauge(packet.data.getInt(1).value_or(BossSommon));
        case op::kBossTarget: return hunt.getBossTarget(packet);
        case op::kBossDamage: return hunt.getBossHP(packet);
        case op::kHealth: return hunt.getMyHP(packet);
        case op::kBossSkill: return hunt.getBossSkill(packet);
        case op::kUnitHealth: return hunt.getUnitHP(packet);
        case op::kUnitTarget: return hunt.getUnitTarget(packet);
        case op::kBossPose: return hunt.getBossPos(packet);
        case op::kBossAttack: return hunt.getBossAttack(packet);
        case op::kBossHeal: return hunt.getBossHeal(packet);
        case op::kBossFill: return hunt.getBossHP_Fill(packet);
        case op::kHuntState: return hunt.GetCurrentHuntSetting(packet);
        default: return routeChannel(hunt, packet);
    }
}

void RealtimeArena::OnPacketReceivedToPVP(const RelayPacket& packet) {
    switch (packet.opCode) {
        case op::kStartPrompt: return showPrompt(*AskMatchingStart, "MatchAram", false);
        case op::kDuelAccept:
            if (const std::optional<std::string> roster = packet.data.getString(1)) Pvp_controll->Connect_User(*roster);
            return;
        // Dropped unless the player is in the arena with its script present, as PVP_INIT is called
        // on that script.
        case op::kDuelReady:
            if (hub().pvpScript && RealtimePVP::isInArena()) hub().pvpScript->PVP_INIT(Pvp_controll->getHandInfo());
            return;
        // Membership codes are not routed in a duel: the roster comes with kDuelAccept, and
        // departures through the callback set in open.
        default: return routeCombat(*Pvp_controll, packet);
    }
}

// Both see every packet, but no op code has a case in both, so nothing is handled twice.
void RealtimeArena::OnPacketReceivedToScrable(const RelayPacket& packet) {
    routeMembership(*Scrable_controll, packet);
    routeCombat(*Scrable_controll, packet);
}

void RealtimeArena::routeChannel(ChannelController& controller, const RelayPacket& packet) {
    if (packet.opCode == op::kChat) return controller.getMessage(packet);
    // Only the connection goes: the request is not withdrawn, and the controller is not told of a
    // loss.
    if (packet.opCode == op::kMatchEnd) return dropConnection();
    routeMembership(controller, packet);
    routeAvatars(controller, packet);
}

void RealtimeArena::routeMembership(SessionController& controller, const RelayPacket& packet) {
    if (packet.opCode == op::kHello) controller.OtherUseCreate(packet);
    if (packet.opCode == op::kPeerLeft) controller.DisconnectPlayer(packet.sender);
    if (packet.opCode != op::kNewHost) return;
    // Any kNewHost uses up the claim, whichever way the relay decided.
    const bool claimed = std::exchange(controller.ClaimsHost, false);
    // A packet without the field counts as naming this player, and so changes no host.
    if (packet.data.getInt(1).value_or(controller.MyPeer) == controller.MyPeer) {
        // The relay agrees to this game's claim.
        if (claimed && controller.Host) hub().toast("호스트가 되었습니다.");
        return;
    }
    controller.HostPeer = packet.sender;
    const bool wasHost = std::exchange(controller.Host, false);
    // The arena and the controller each keep a Host flag; both must fall together.
    Host = false;
    // As after a stall of this game's line, while which another took over. A claim that the relay turned down, as
    // it still heard the host, changed no host, and the player was told of none.
    const ConnectUser* newHost = ConnectUserManager.withPeer(packet.sender);
    if (wasHost && !claimed && newHost && realtimeContent == RealtimeContent::PARTYHUNT)
        hub().ARAM(fmt::format(fmt::runtime(term("Hunt.NewHost")), newHost->NickName));
}

}  // namespace hw
