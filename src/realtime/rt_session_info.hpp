/*
 * Gathers the address, token, port, match id and participants from a match-found message into one
 * value for entering the match.
 */
#pragma once

#include "platform/net/backend_messages.hpp"

namespace hw {

/// What is needed to enter a match that has been found.
struct RTSessionInfo {
    using RTPlayer = MatchParticipant;

    std::string hostURL;
    std::string acccessToken;
    int portID = 0;
    std::string matchID;
    std::vector<RTPlayer> playerList;

    // Every field is copied, so the message need not outlive this object; explicit prevents silent
    // conversion.
    explicit RTSessionInfo(const MatchFoundMessage& message)
        : hostURL(message.host),
          acccessToken(message.accessToken),
          portID(message.port),
          matchID(message.matchId),
          playerList(message.participants) {}

    const std::string& GetHostURL() const { return hostURL; }
    const std::string& GetAccessToken() const { return acccessToken; }
    int GetPortID() const { return portID; }
};

}  // namespace hw
