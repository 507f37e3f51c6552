#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Image;
class RealtimeKingdom;
class RealtimePVP;
class RealtimeScrable;

/// Another participant of the match.
struct ConnectUser {
    int Peer = 0;
    std::string ID;
    std::string NickName;
};

struct ConnectUserManager {
    List<ConnectUser> connectUser;
};

/// Matchmaking and the one realtime connection.
class RealtimeArena : public Component {
public:
    void UIPlayerReset();
    void DisConnectReal();
    void _Match(int Skill);
    void _MatchKingdom();
    void _MatchScrable();
    void SendFiveSecond();

    Ref<Image> BossGage;
    Ref<RealtimePVP> Pvp_controll;
    Ref<RealtimeKingdom> Kingdom_controll;
    Ref<RealtimeScrable> Scrable_controll;
    bool ArenaMatching = false;
    hw::ConnectUserManager ConnectUserManager;
};

}  // namespace hw
