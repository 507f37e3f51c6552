#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/json.hpp"

namespace hw {

enum class BackendStatus {
    Connecting,  ///< the first attempt has no outcome yet
    Online,
    Offline,
    Untrusted,  ///< something answers with another certificate than the pinned one
};

/// One request to the backend, made by the functions below. See docs/server.md.
struct BackendRequest {
    std::string kind;
    Json body = Json::object();
    bool durable = false;

    static BackendRequest registration(std::string userName, std::string password, std::string displayName = {});
    static BackendRequest authentication(std::string userName, std::string password);
    static BackendRequest changeAccount(std::string newUserName, std::string oldPassword, std::string newPassword);
    static BackendRequest pushRegistration(std::string deviceOs, std::string pushId);

    /// `event("getSpell", {{"NickName", nickname}})`
    static BackendRequest event(std::string key, Json::Members attributes = {});
    /// An event that is kept, and sent again after a lost connection, until the server has answered it.
    static BackendRequest durableEvent(std::string key, Json::Members attributes);

    /// Only those whom its owner invites may join a party, unless it is made `open`.
    static BackendRequest createTeam(std::string id, std::string name, std::string type, bool open = false);
    static BackendRequest joinTeam(std::string id, std::string type);
    static BackendRequest leaveTeam(std::string id, std::string type);
    static BackendRequest dropTeam(std::string id, std::string type);
    /// The teams of a type that the player owns or has joined.
    static BackendRequest myTeams(std::string type);
    /// Anybody's teams of a type, without their members; of parties, only the open ones and the player's own.
    static BackendRequest listTeams(std::string type);
    static BackendRequest teamChat(std::string id, std::string type, std::string text);

    /// The answer comes first, then the `MatchFoundMessage`. The short codes are in relay_ops.hpp.
    static BackendRequest matchmaking(std::string shortCode, std::string group, int skill,
                                      Json::Members participantData = {});
    static BackendRequest cancelMatchmaking(std::string shortCode, std::string group = {});
    static BackendRequest findPendingMatches(std::string shortCode, std::string group, int maximum);
    static BackendRequest joinPendingMatch(std::string shortCode, std::string group, std::string matchId);
};

struct TeamMember {
    std::string id;
    std::string displayName;
    bool online = false;
};

struct Team {
    std::string id;
    std::string name;
    std::string type;
    std::string ownerId;
    std::vector<TeamMember> members;  ///< in the order of joining
};

struct MatchParticipant {
    std::string id;
    std::string displayName;
    int peerId = 0;
};

struct PendingMatch {
    std::string id;
    int seats = 0;     ///< taken; who holds them is not told
    std::string name;  ///< as the player who opened it published it; empty for none
};

/// The backend's answer to one request. Only the fields of that kind of request are filled.
struct BackendAnswer {
    Json errors;                               ///< such as {"USERNAME":"TAKEN"}; null on success
    Json scriptData;                           ///< events and authentication
    std::string userId;                        ///< registration and authentication
    std::optional<bool> newPlayer;             ///< registration: false when the name is taken
    std::optional<int> retryAfterSeconds;      ///< a login refused while its address or account is paused
    std::vector<Team> teams;                   ///< the lists; after a create or join, that one team
    std::vector<PendingMatch> pendingMatches;  ///< the pending-match query

    bool hasErrors() const { return !errors.isNull(); }
    std::string errorText() const { return errors.dump(); }
    bool errorContains(std::string_view word) const { return errorText().find(word) != std::string::npos; }

    static BackendAnswer read(const Json& message);
};

/// Pushed by the server's scripts. `data` holds "displayName", "message" and "senderId", or "END".
struct ScriptMessage {
    std::string code;
    Json data;
};

struct TeamChatMessage {
    std::string teamId;
    std::string teamType;
    std::string senderId;
    std::string senderName;
    std::string text;
};

/// The token is "0" when the account has logged in somewhere else.
struct SessionTerminatedMessage {
    std::string authToken;
    std::string reason;  ///< "RESUMED" when another link resumed the session with its token; empty otherwise
};

/// What the server hands to the device's push service, such as the news of a mail.
struct DevicePushMessage {
    std::string topic;
};

struct MatchFoundMessage {
    std::string host;
    int port = 0;
    std::string accessToken;
    std::string matchId;
    std::vector<MatchParticipant> participants;  ///< the receiver included

    static MatchFoundMessage read(const Json& message);
};

}  // namespace hw
