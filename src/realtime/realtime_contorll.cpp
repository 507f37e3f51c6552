#include "realtime/realtime_contorll.hpp"

#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/rect.hpp"
#include "raid/network_hunt.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/packet_fields.hpp"
#include "realtime/player_ui_info.hpp"
#include "realtime/realtime_arena.hpp"
#include "town/demo_add_chat_message.hpp"
#include "town/demo_chat.hpp"

namespace hw {

HW_COMPONENT(RealtimeContorll);

void RealtimeContorll::init() {
    gateway().Chatmessage->setRealtime(Ref<RealtimeContorll>(this));
}

void RealtimeContorll::Start_Session(int peer) {
    ChannelController::Start_Session(peer);
    realtimeArena->UIPlayerReset();
    HostPeer = 0;
    networkHuntwave = hub().networkHunt ? hub().networkHunt->networkHuntwave : nullptr;
    // The others start their monsters once the relay has told them which are dead.
    if (Host && networkHuntwave) networkHuntwave->inits();
}

void RealtimeContorll::GetCurrentHuntSetting(const RelayPacket& packet) {
    int host = 0, gauge = 0;
    std::string deadList;
    if (!networkHuntwave || !readFields(packet, host, gauge, deadList)) return;
    HostPeer = host;
    List<int> dead = splitInts(deadList, '/', -1);
    dead.removeIf([this](int number) { return !isMonster(number); });
    networkHuntwave->intis(dead);
    // Last, so that the boss's music takes the place of the map's.
    realtimeArena->setBossGauge(gauge);
}

Ref<Object> RealtimeContorll::avatarParent() const {
    return hub().networkHunt ? Ref<Object>(hub().networkHunt->object()) : nullptr;
}

bool RealtimeContorll::takeHero(const ArenaCha& hero) {
    if (!ChannelController::takeHero(hero)) return false;
    if (const Ref<PlayerUIInfo> slot = realtimeArena->slotOf(PlayerUIInfo::kFree))
        slot->show(hero.Peer, hero.Name,
                   portraitOf(gateway().JOBSprite[hero.AttriBute.Job - 1], hero.AttriBute.Gender));
    return true;
}

void RealtimeContorll::onConnectionLost() {
    // Each game keeps its own copy of the hunt, and hosting it means nothing with nobody there.
    linkLost_ = true;
    const List<ConnectUser> users = realtimeArena->ConnectUserManager.connectUser;
    for (const ConnectUser& user : users) DisconnectPlayer(user.Peer);
    hub().toast("Hunt.Alone");
}

void RealtimeContorll::DisconnectPlayer(int peerId) {
    ChannelController::DisconnectPlayer(peerId);
    if (const Ref<PlayerUIInfo> slot = realtimeArena->slotOf(peerId)) slot->clear();
}

void RealtimeContorll::watch(OhterUser& user) {
    if (const Ref<PlayerUIInfo> slot = realtimeArena->slotOf(user.Peer))
        slot->MyPoint->setAnchoredPosition(getResultPoint(user.transform->position()));
    ChannelController::watch(user);
}

void RealtimeContorll::silenceChanged(const OhterUser& user) {
    if (const Ref<PlayerUIInfo> slot = realtimeArena->slotOf(user.Peer)) slot->showSilent(user.Silent || stalled_);
    if (const ConnectUser* member = realtimeArena->ConnectUserManager.withPeer(user.Peer)) {
        const std::string_view news = user.Silent ? "Hunt.PeerSilent" : "Hunt.PeerBack";
        hub().ARAM(fmt::format(fmt::runtime(term(news)), member->NickName));
    }
}

void RealtimeContorll::stallChanged(bool stalled) {
    for (const OhterUser& user : OtherUsers) {
        if (const Ref<PlayerUIInfo> slot = realtimeArena->slotOf(user.Peer)) slot->showSilent(stalled || user.Silent);
    }
    hub().toast(stalled ? "Hunt.Stalled" : "Hunt.Back");
}

Vec2 RealtimeContorll::getResultPoint(Vec3 position) {
    constexpr float kMapScale = 1.857f;
    const Vec2 origin{430, -125};
    return Vec2{position.x, position.z} * kMapScale + origin;
}

void RealtimeContorll::getMyHP(const RelayPacket& packet) {
    float share = 0;
    const Ref<PlayerUIInfo> slot = realtimeArena->slotOf(packet.sender);
    if (slot && readFields(packet, clamped(share, 0, 1))) slot->showHealth(share);
}

void RealtimeContorll::getMessage(const RelayPacket& packet) {
    std::string text;
    if (!readField(packet, 2, text)) return;
    ChannelController::getMessage(packet);
    // The line is shown under the name of the seat that sent it, as the server names it: the name in the packet is
    // the sender's to choose, and would let anyone speak as a friend.
    const ConnectUser* speaker = realtimeArena->ConnectUserManager.withPeer(packet.sender);
    if (!speaker || ConnectUserManager::shownName(*speaker).empty()) return;
    const std::string& name = ConnectUserManager::shownName(*speaker);
    // A party member's line also comes as team chat. In a first session it is not signed with the kingdom's name.
    const auto spoke = [&](const PartyInfo& member) { return member.Display == name || member.Id == speaker->ID; };
    if (std::ranges::any_of(hub().partyClass->PartyManager.partyInfo, spoke)) return;
    gateway().Chatmessage->OtherSendMEssage(kPartyTab, text, name);
}

}  // namespace hw
