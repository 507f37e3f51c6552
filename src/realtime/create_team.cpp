/*
 * Takes a player from login to a running relay session through a chain of backend answers. Login
 * fills MyID, creating or finding a team fills TeamID and leads to a request for a match, and the
 * message that announces the match supplies the data for a RelayClient. Once that client is ready
 * it prompts the relay, and the packets that come back go to controll by op code. Each step reads
 * what an earlier one stored, so their order matters.
 */
#include "realtime/create_team.hpp"

#include "core/debug.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/services/relay_client.hpp"
#include "platform/ui/input_field.hpp"
#include "realtime/game_controll.hpp"

namespace hw {

namespace {

constexpr const char* kTeamType = "Party";
// Travels as an ordinary line of team chat; JoinTeamMessageHandler tells it from talk by comparing
// the whole text.
constexpr const char* kJoinSignal = "Join9999";

}  // namespace

HW_COMPONENT(CreateTeam);

void CreateTeam::describe(Fields& fields) {
    HW_FIELDS(controll, ID, Chat, password);
    HW_OPERATIONS(Login, Create_Team, Find_Team, Join_Team, SendChat, Move, Leave, GameStart_RTSession);
}

void CreateTeam::awake() {
    // A second copy removes itself before it listens, so that no chat line or match is handled
    // twice.
    if (instance) return destroy(object());
    instance = Ref<CreateTeam>(this);
    scenes().keepAcrossScenes(object());
    backend().teamChatMessages.listen(this, [this](const TeamChatMessage& line) { JoinTeamMessageHandler(line); });
    backend().matchFoundMessages.listen(this, [this](const MatchFoundMessage& message) { MatchFound(message); });
}

void CreateTeam::Login() {
    const std::string name = ID->text();
    backend().send(BackendRequest::registration(name, password, name), this, [this, name](const BackendAnswer& answer) {
        // An error with newPlayer false means that the account already exists, which is no
        // obstacle to logging in. Any other error ends the login here.
        if (answer.hasErrors() && answer.newPlayer != false) return Debug::Log("예기치 못한 오류");
        Debug::Log(answer.hasErrors() ? "기존 가입자" : "Player Registered");
        // Runs for new and existing accounts alike, since MyID is filled only from the answer to
        // the authentication.
        authenticate(name);
    });
}

void CreateTeam::authenticate(const std::string& name) {
    backend().send(BackendRequest::authentication(name, password), this, [this](const BackendAnswer& answer) {
        if (answer.hasErrors()) return Debug::Log("Error Authenticating Player...");
        MyID = answer.userId;
        Debug::Log("Player Authenticated...");
    });
}

// The team

void CreateTeam::Create_Team() {
    // Open, as the lobby finds and joins whatever team is listed, and a party of the game is joined only on an
    // invitation.
    const auto request = BackendRequest::createTeam(MyID, "TEST", kTeamType, true);
    backend().send(request, this, [this](const BackendAnswer& answer) {
        if (answer.teams.empty() || answer.teams.front().members.empty()) return;
        const Team& team = answer.teams.front();
        Debug::Log(fmt::format("{} owns {} ({}, {})", team.ownerId, team.id, team.name, team.type));
        // Leave compares this with MyID to choose between dropping the whole team and merely
        // leaving it.
        TeamOwner = team.ownerId;
        TeamID = team.id;
        askForMatch();
    });
}

void CreateTeam::Find_Team() {
    backend().send(BackendRequest::listTeams(kTeamType), this, [this](const BackendAnswer& answer) {
        if (answer.teams.empty()) return;
        // Must be stored before Join_Team, which takes the team from this field and not from an
        // argument.
        TeamID = answer.teams.front().id;
        Debug::Log(answer.teams.front().name + " " + TeamID);
        Join_Team();
    });
}

void CreateTeam::Join_Team() {
    backend().send(BackendRequest::joinTeam(TeamID, kTeamType), this, [this](const BackendAnswer& answer) {
        if (answer.hasErrors()) return;
        // Sent only after the join has succeeded, so the others are not told of a member who was
        // turned away.
        backend().send(BackendRequest::teamChat(TeamID, kTeamType, kJoinSignal));
        askForMatch();
    });
}

void CreateTeam::SendChat() {
    backend().send(BackendRequest::teamChat(TeamID, kTeamType, Chat->text()));
}

void CreateTeam::JoinTeamMessageHandler(const TeamChatMessage& message) {
    if (message.text != kJoinSignal) return Debug::Log(message.senderName + ":" + message.text);
    TeamID = message.teamId;
    Debug::Log(message.senderName + "님이 가입되었습니다.");
}

void CreateTeam::onQuit() {
    // The answers to Leave's requests may quit the application, which would lead back here; the
    // flag keeps the requests from going out twice.
    if (!hasLeft_) Leave();
}

void CreateTeam::Leave() {
    if (relay_) relay_->disconnect();
    // Without a team there is nothing to cancel or leave, so the relay is closed but the
    // application keeps running.
    if (TeamID.empty()) return;
    hasLeft_ = true;
    // Goes out while the team still exists, as the request names it. Its answer quits the
    // application for owner and member alike, so the member's own request below need not.
    sendFarewell(BackendRequest::cancelMatchmaking(match_code::kPrototype, TeamID), "매칭해제", true);
    if (TeamOwner == MyID) return sendFarewell(BackendRequest::dropTeam(TeamID, kTeamType), "드롭성공", true);
    sendFarewell(BackendRequest::leaveTeam(TeamID, kTeamType), "탈퇴성공", false);
}

void CreateTeam::sendFarewell(const BackendRequest& request, std::string success, bool quits) {
    backend().send(request, this, [success, quits](const BackendAnswer& answer) {
        Debug::Log(answer.hasErrors() ? "예기치 않은 오류" : success);
        // Quits on a failed answer too, so that an error at the backend does not keep the
        // application open.
        if (quits) world().quit();
    });
}

// The match

void CreateTeam::askForMatch() {
    // TeamID must be set by now, as it is in both callers. The answer is not looked at, because
    // the match arrives through the matchFoundMessages listener.
    backend().send(BackendRequest::matchmaking(match_code::kPrototype, "", 0, {{"TeamId", TeamID}}));
}

void CreateTeam::MatchFound(const MatchFoundMessage& message) {
    Debug::Log(
        fmt::format("Match Found... Host URL:{} Port:{} MatchId:{}", message.host, message.port, message.matchId));
    for (const MatchParticipant& player : message.participants)
        Debug::Log(fmt::format("Player:{} User Name:{}", player.peerId, player.displayName));
    // A later match replaces the stored one, so GameStart_RTSession connects to the newest; before
    // the first match it does nothing.
    tempRTSessionInfo.emplace(message);
    GameStart_RTSession();
}

void CreateTeam::GameStart_RTSession() {
    if (tempRTSessionInfo) StartNewRTSession(*tempRTSessionInfo);
}

void CreateTeam::StartNewRTSession(const RTSessionInfo& info) {
    sessionInfo = info;
    // The old client goes first, so that two connections do not both feed controll.
    if (relay_) destroyComponent(relay_);
    relay_ = object().add<RelayClient>();
    // The callbacks are in place before connect is called, so that no early event is missed.
    relay_->configure(info.GetAccessToken(),
                      {.peerConnected = {this, [this](int peer) { controll->Connect_User(peer); }},
                       .peerDisconnected = {this, [](int peer) { Debug::Log(fmt::format("Peer {} has left", peer)); }},
                       .ready = {this, [this](bool ready) { OnRTReady(ready); }},
                       .packet = {this, [this](const RelayPacket& packet) { OnPacketReceived(packet); }}});
    relay_->connect();
}

void CreateTeam::OnRTReady(bool isReady) {
    if (!isReady) return;
    Debug::Log("READY");
    // The peer number is read only now because it must exist by then: the optional is dereferenced
    // directly.
    relay_->sendData(op::kStartPrompt, Delivery::Unreliable, {MyID, std::int64_t{*relay_->peerId()}}, {kRelayPeer});
}

void CreateTeam::Move() {
    controll->move();
}

void CreateTeam::OnPacketReceived(const RelayPacket& packet) {
    if (!controll) return;
    // Counts the size of every packet, even one whose op code the switch below ignores.
    controll->PacketReceived(packet.size);
    switch (packet.opCode) {
        // The session starts on the relay's reply to the prompt from OnRTReady, not on readiness
        // itself.
        case op::kStartPrompt: return controll->Start_Session(*relay_->peerId());
        case op::kClock: return controll->CalculateTimeDelta(packet);
        case op::kServerTime: return controll->SyncClock(packet);
        case op::kMove: return controll->UpdateOpponentTanks(packet);
        case GameControll::kShellOp: return controll->InstantiateOpponentShells(packet);
    }
}

}  // namespace hw
