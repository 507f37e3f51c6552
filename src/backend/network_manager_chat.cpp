/*
 * Joins and leaves the world chat's team at the backend, sends chat lines to that team, a party or
 * a friend event, and passes incoming lines to the chat window. The button enters at
 * WorldChatConnect, which picks joining or leaving by WorldChat, a flag that changes only once the
 * server has agreed. The team is found by a name built from GroupName and GroupNameNumber, so both
 * must stay as they were at joining for messages and leaving to reach it.
 */
#include <fmt/format.h>

#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/refusals.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "town/demo_add_chat_message.hpp"
#include "town/demo_chat.hpp"

namespace hw {
namespace {

// The level itself is enough: at 10 the chat opens, at 9 the refusal names 10.
constexpr int kWorldChatLevel = 10;

}  // namespace

std::string NetworkManager::worldTeam() const {
    return fmt::format("WORLDTEAM{}{}", GroupName, GroupNameNumber);
}

// An empty text means that nothing stands in the way.
std::string NetworkManager::whyNoWorldChat() const {
    if (hub().playerInfo->Level >= kWorldChatLevel) return {};
    return fmt::format(fmt::runtime(term("Profile.OpensAt")), kWorldChatLevel);
}

void NetworkManager::WorldChatConnect() {
    if (refuses(whyNoWorldChat())) return;
    // Until the answer, the button would join a team that its first press has joined, or leave one twice.
    if (worldChatChanging_) return;
    WorldChat ? LeavWorldChat() : JoinWorldChat();
}

void NetworkManager::JoinWorldChat() {
    worldChatChanging_ = true;
    request(BackendRequest::joinTeam(worldTeam(), worldTeam()), Overlay::Shown, [this](const BackendAnswer& answer) {
        if (!answer.hasErrors()) {
            joinedWorldChat();
        } else if (answer.errorContains("ALREADY_JOINED")) {
            hub().toast("이미 가입상태입니다.");
        } else if (answer.errorContains("MAX_MEMBERS_REACHED")) {
            // A full group sends the player on to the next: if 0 is full, 1 is tried. The return
            // skips the line that lowers worldChatChanging_, so the button stays shut through the
            // whole chain of tries.
            ++GroupNameNumber;
            return JoinWorldChat();
        } else if (answer.errorContains("INVALID")) {
            // This return also leaves worldChatChanging_ up, and the answer to the creation lowers
            // it. If that fails too, WorldChat stays false and the next press starts again with a
            // join.
            return request(BackendRequest::createTeam(worldTeam(), worldTeam(), "WORLDTEAM" + GroupName + "0"),
                           Overlay::NotShown, [this](const BackendAnswer& created) {
                               worldChatChanging_ = false;
                               if (!created.hasErrors()) joinedWorldChat();
                           });
        }
        worldChatChanging_ = false;
    });
}

void NetworkManager::joinedWorldChat() {
    // The world chat's groups are named after a language and counted from 0, which no player should read.
    hub().ARAM(fmt::format(fmt::runtime(term("서버에 접속하였습니다.")), term("Chat.Group." + GroupName),
                           GroupNameNumber + 1));
    WorldChat = true;
}

void NetworkManager::LeavWorldChat() {
    worldChatChanging_ = true;
    backend().send(BackendRequest::leaveTeam(worldTeam(), worldTeam()), this, [this](const BackendAnswer& answer) {
        worldChatChanging_ = false;
        // After an error WorldChat stays true, so the next press tries to leave again.
        if (answer.hasErrors()) return Debug::Log("에러 : " + answer.errorText());
        WorldChat = false;
        Debug::Log("가입해제");
    });
}

void NetworkManager::SendChatting(const std::string& text) {
    backend().send(BackendRequest::teamChat(worldTeam(), worldTeam(), text));
}

void NetworkManager::SendPartyChatting(const std::string& text) {
    const auto& party = hub().partyClass->PartyManager;
    // Without a party the text is dropped silently.
    if (party.Parting) backend().send(BackendRequest::teamChat(party.PartyId, "Party", text));
}

void NetworkManager::FriendMessageRequest(const std::string& text) {
    backend().send(BackendRequest::event("FriendMessage", {{"Context", text}}));
}

void NetworkManager::WorldGetMessages(const TeamChatMessage& message) {
    if (!ChatONOFF) ChatALRAM->setActive(true);
    Debug::Log("message : " + message.teamType);
    // The chat knows an echo by the kingdom's name, which it lacks in an account's first session.
    if (message.senderId == pushMessage->ID) return;
    // Whatever is not marked "Party" lands in the world tab.
    Chatmessage->OtherSendMEssage(message.teamType == "Party" ? kPartyTab : kWorldTab, message.text,
                                  message.senderName);
}

void NetworkManager::chatwindowON(bool on) {
    // Closing the window leaves the alarm alone; only a message that arrives while it is closed
    // lights it.
    if (on) ChatALRAM->setActive(false);
    ChatONOFF = on;
}

}  // namespace hw
