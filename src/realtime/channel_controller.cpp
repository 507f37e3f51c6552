#include "realtime/channel_controller.hpp"

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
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

}  // namespace

void ChannelController::describe(Fields& fields) {
    SessionController::describe(fields);
    HW_FIELDS(CharacterList);
}

void ChannelController::Start_Session(int peer) {
    SessionController::Start_Session(peer);
    linkLost_ = false;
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
    if (user.TimeLimit <= kLongestSilence || Host || user.Peer != HostPeer) return;
    const auto comesFirst = [this](const OhterUser& other) {
        return other.Peer < MyPeer && other.TimeLimit < kLongestSilence;
    };
    if (std::ranges::any_of(OtherUsers, comesFirst)) return;
    user.TimeLimit = 0;
    becomeHost();
    HostPeer = MyPeer;
    realtimeArena->sendToRelay(op::kNewHost, {MyPeer});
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
