#pragma once

#include "platform/scene/component.hpp"
#include "realtime/participants.hpp"

namespace hw {

class Avatar;
class MovementPacker;
class RealtimeArena;
class RelayData;
namespace packet_fields {
template <class T>
struct Within;
}
struct RelayPacket;

/// A remote player that has an avatar, which is on its way from the last pose to the reported one.
struct OhterUser {
    Ref<Transform> transform;
    Ref<Avatar> avatar;
    int Peer = 0;
    Vec3 lastRealPosition{0}, lastRealRotation{0};
    Vec3 realPosition{0}, realRotation{0};
    float timeToLerp = 0;
    double timeStartedLerping = 0;
    float TimeLimit = 0;  ///< seconds since it last reported
    bool Silent = false;  ///< the player has been told that this one does not answer
};
using PVP_CH = OhterUser;

/// What the controllers of all kinds of match share: they report the hero's pose, move the others' avatars,
/// measure the round trip, and fetch the participants' heroes one by one.
class SessionController : public Component {
public:
    void describe(Fields& fields) override;

    /// The connection is ready.
    virtual void Start_Session(int peer);
    /// The connection has ended: stops every routine, and forgets the answers still to come.
    virtual void KillCoruntine();
    virtual void DisconnectPlayer(int peerId) = 0;
    /// The relay has gone or refused us, and the connection has been dropped.
    virtual void onConnectionLost();
    /// Something has come over the match's line, from anyone.
    virtual void heard() {}

    // Packet handlers.
    void ReceiveBit(const RelayPacket& packet);
    void PlayerRunAnimation(const RelayPacket& packet);
    void GetSpellAnimation(const RelayPacket& packet);
    void getOtherRotation(const RelayPacket& packet);
    void CalculateTimeDelta(const RelayPacket& packet);
    /// A channel's roster.
    void OtherUseCreate(const RelayPacket& packet);

    /// Null for a peer without an avatar.
    OhterUser* userOf(int peer);
    void RotationSetting(int peer, Vec3 eulerAngles);

    // Authored.
    Ref<RealtimeArena> realtimeArena;
    Ref<MovementPacker> bandwidth;
    float Interval = 0.2f;      ///< seconds between reports
    float PostionDistance = 1;  ///< an avatar runs when its squared way is longer

    int MyPeer = 0;
    bool Host = false;
    int HostPeer = 0;  ///< as far as this client knows
    /// It has claimed the silent host's place and hosts meanwhile, but the player is told only once the relay agrees:
    /// the relay may still hear that host, and tell this game so.
    bool ClaimsHost = false;
    List<OhterUser> OtherUsers;
    float roundTrip = 0;

protected:
    /// Tells whether the hero is taken; if not, the next roster asks for it again.
    virtual bool takeHero(const ArenaCha& hero) = 0;
    virtual void onHeroesFetched() {}
    /// The pose at the share `t` of the way.
    virtual void place(const OhterUser& user, float t);
    /// After each avatar's move of the frame.
    virtual void watch(OhterUser& /*user*/) {}
    /// Once a frame, after all the avatars.
    virtual void watchLine() {}
    /// The player has reported its pose.
    virtual void reported(OhterUser& /*user*/) {}

    /// For a controller in a content's scene, which cannot link into the main scene.
    void borrowLinks();
    /// A place that a peer names, which must lie on a shared map.
    packet_fields::Within<Vec3> onTheMap(Vec3& place) const;
    void startSync();
    void fetchHeroes();
    void addUser(Ref<Avatar> avatar, int peer);
    void removeUser(int peer);
    void removeAllUsers();
    /// To every other peer.
    void send(int opCode, RelayData data) const;

private:
    Routine update_Sync();
    Routine SendMovement();
    Routine SendTimeStamp();
    Routine Creater();
    Routine fetchHero(ConnectUser user);
    void requestHero(const ConnectUser& user, std::shared_ptr<bool> answered);
    void follow(OhterUser& user);

    Vec3 LastPos{0}, LastRot{0};  ///< the hero's, at the last report
    bool owesPose_ = false;       ///< the next report is a pose even if the hero stands
    int sessionNumber_ = 0;
    RoutineHandle DataHandle, MEHandler, TimeHandler, CreateHandler;
};

}  // namespace hw
