#include "realtime/channel_controller.hpp"

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/relay_client.hpp"
#include "platform/ui/text.hpp"
#include "realtime/arena_enemy.hpp"
#include "realtime/avatar_table.hpp"
#include "realtime/packet_fields.hpp"
#include "realtime/realtime_arena.hpp"
#include "town/demo_add_chat_message.hpp"

namespace hw {

namespace {

/// A host who has not reported for longer is replaced.
constexpr float kLongestSilence = 3;
/// While the others are silent, the relay is asked this often whether the line itself still carries.
constexpr float kProbeSeconds = 0.5f;
/// Only a line that has carried something this recently shows that a silent player is silent, and not the line:
/// a probe and its echo, with time for a slow line's round trip.
constexpr float kRecentlyHeard = 1.5f;

}  // namespace

void ChannelController::describe(Fields& fields) {
    SessionController::describe(fields);
    HW_FIELDS(CharacterList);
}

void ChannelController::Start_Session(int peer) {
    SessionController::Start_Session(peer);
    linkLost_ = false;
    forgetSilence();
    removeAllUsers();
    Host = realtimeArena->Host;
    startSync();
    Connect = true;
}

void ChannelController::KillCoruntine() {
    SessionController::KillCoruntine();
    Connect = false;
}

bool ChannelController::takeHero(const ArenaCha& hero) {
    const Ref<Object> original = CharacterList->templateFor(hero.AttriBute);
    if (!original) return false;
    const Ref<Object> figure = instantiate(original, hub().Player->position(), kNoRotation, avatarParent());
    figure->name = hero.Name;
    const Ref<ArenaEnemy> avatar = figure->get<ArenaEnemy>();
    avatar->Setting(hero);
    addUser(avatar, hero.Peer);
    return true;
}

void ChannelController::SendMessage(const std::string& Message, const std::string& Name) {
    send(op::kChat, {Name, Message});
}

void ChannelController::getMessage(const RelayPacket& packet) {
    std::string text;
    const OhterUser* speaker = userOf(packet.sender);
    const List<Ref<Object>>& bubbles = realtimeArena->messageBubbles;
    const auto free = std::ranges::find_if(bubbles, [](const Ref<Object>& bubble) { return !bubble->activeSelf(); });
    if (!speaker || free == bubbles.end() || !readField(packet, 2, text)) return;
    (*free)->child(0)->get<Text>()->setText(gateway().Chatmessage->ReturnBadWord(text));
    speaker->transform->get<ArenaEnemy>()->MessageSend(*free);
}

void ChannelController::watch(OhterUser& user) {
    user.TimeLimit += Time::deltaTime();
    if (user.TimeLimit <= kLongestSilence) return;
    // When nothing at all has come, it is this game's line that stalls: the others, and their host, go on without
    // it, and would find two hosts once it is back.
    if (quiet_ > kRecentlyHeard) return;
    if (!std::exchange(user.Silent, true)) silenceChanged(user);
    if (Host || user.Peer != HostPeer) return;
    const auto comesFirst = [this](const OhterUser& other) {
        return other.Peer < MyPeer && other.TimeLimit < kLongestSilence;
    };
    if (std::ranges::any_of(OtherUsers, comesFirst)) return;
    user.TimeLimit = 0;
    Host = realtimeArena->Host = ClaimsHost = true;
    HostPeer = MyPeer;
    realtimeArena->sendToRelay(op::kNewHost, {MyPeer});
}

void ChannelController::reported(OhterUser& user) {
    if (std::exchange(user.Silent, false)) silenceChanged(user);
}

void ChannelController::watchLine() {
    // Alone, there is nobody whose silence would need explaining.
    if (OtherUsers.empty() || linkLost_) return forgetSilence();
    quiet_ += Time::deltaTime();
    if (quiet_ >= nextProbe_) {
        nextProbe_ = quiet_ + kProbeSeconds;
        probeLine();
    }
    if (quiet_ > kLongestSilence && !std::exchange(stalled_, true)) {
        realtimeArena->LineStalled = true;
        stallChanged(true);
    }
}

void ChannelController::heard() {
    const bool wasStalled = stalled_;
    forgetSilence();
    if (wasStalled) stallChanged(false);
}

bool ChannelController::mayDecideAlone() const {
    return OtherUsers.empty() || quiet_ <= kRecentlyHeard;
}

void ChannelController::forgetSilence() {
    quiet_ = 0;
    nextProbe_ = kProbeSeconds;
    stalled_ = false;
    if (realtimeArena) realtimeArena->LineStalled = false;
}

void ChannelController::probeLine() {
    if (const Ref<RelayClient> relay = realtimeArena->RTUntil)
        relay->sendData(op::kClock, Delivery::Unreliable, {Time::nowMilliseconds()}, {kRelayPeer});
}

void ChannelController::DisconnectPlayer(int peerId) {
    if (peerId == MyPeer) return;
    realtimeArena->ConnectUserManager.connectUser.removeIf(
        [&](const ConnectUser& user) { return user.Peer == peerId; });
    removeUser(peerId);
    const auto comesFirst = [this](const OhterUser& other) { return other.Peer < MyPeer; };
    if (!Host && std::ranges::none_of(OtherUsers, comesFirst)) becomeHost();
}

void ChannelController::becomeHost() {
    if (!linkLost_) hub().toast("호스트가 되었습니다.");
    Host = realtimeArena->Host = true;
}

}  // namespace hw
