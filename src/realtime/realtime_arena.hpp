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
    void describe(Fields& fields) override;

    void UIPlayerReset();
    void DisConnectReal();
    void _Match(int Skill);
    void _MatchKingdom();
    void _MatchScrable();
    void SendFiveSecond();
    void BossSommmonPoint(int Point, int Number);
    void SommonTarget(int Number, Ref<Transform> Targets);
    /// `Num` is a spell slot or a `HeroCue`.
    void SendSpellAnimation(int Num);
    void PlayerSendRotation(Vec3 eulerAngles, int anims);
    void SendTargetSpell(Ref<Transform> Target, int Num);
    void SendTargetTrans(const List<Ref<Transform>>& Targets);
    void sendMyHP(float HP);
    void SendHitResult(float Damage, int Vamp, int HPeer);

    bool Connect = false;
    float RatencyValue = 0;  ///< the last round trip, in seconds

    Ref<Image> BossGage;
    Ref<RealtimePVP> Pvp_controll;
    Ref<RealtimeKingdom> Kingdom_controll;
    Ref<RealtimeScrable> Scrable_controll;
    bool ArenaMatching = false;
    hw::ConnectUserManager ConnectUserManager;
};

}  // namespace hw
