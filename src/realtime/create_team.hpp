#pragma once

#include "platform/scene/component.hpp"
#include "realtime/rt_session_info.hpp"

namespace hw {

class GameControll;
class InputField;
class RelayClient;
struct RelayPacket;

/// A prototype lobby, which no content reaches: it logs a test account in, gathers a team, and opens a connection
/// of its own for the movement sample.
class CreateTeam : public Component {
public:
    static inline Ref<CreateTeam> instance;

    void describe(Fields& fields) override;
    void awake() override;
    void onQuit() override;

    // The controls of its scene.
    /// Registers the account first if it is new.
    void Login();
    void Create_Team();
    /// Joins the first team listed.
    void Find_Team();
    void Join_Team();
    void SendChat();
    void Move();
    /// With a team, it also ends the application.
    void Leave();
    /// Connects again to the last match found.
    void GameStart_RTSession();

    Ref<RelayClient> GetRTSession() const { return relay_; }
    const std::optional<RTSessionInfo>& GetSessionInfo() const { return sessionInfo; }

    // Authored.
    Ref<GameControll> controll;
    Ref<InputField> ID, Chat;
    std::string password;  ///< of every test account

    std::string TeamID, TeamOwner, MyID;

private:
    void authenticate(const std::string& name);
    void askForMatch();
    /// Logs the outcome; the answer may end the application.
    void sendFarewell(const BackendRequest& request, std::string success, bool quits);
    void JoinTeamMessageHandler(const TeamChatMessage& message);
    void MatchFound(const MatchFoundMessage& message);
    void StartNewRTSession(const RTSessionInfo& info);
    void OnRTReady(bool isReady);
    void OnPacketReceived(const RelayPacket& packet);

    Ref<RelayClient> relay_;
    std::optional<RTSessionInfo> tempRTSessionInfo, sessionInfo;
    bool hasLeft_ = false;
};

}  // namespace hw
