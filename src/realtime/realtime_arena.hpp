#pragma once

#include <functional>
#include "platform/base/enums.hpp"
#include "platform/scene/component.hpp"
#include "realtime/participants.hpp"

namespace hw {

class Button;
class ChannelController;
class Image;
class PlayerUIInfo;
class RealtimeContorll;
class RealtimeKingdom;
class RealtimePVP;
class RealtimeRaid;
class RealtimeScrable;
class RelayClient;
class RelayData;
class SessionController;
class Text;
struct BackendAnswer;
struct BackendRequest;
struct MatchFoundMessage;
struct RelayPacket;
struct RTSessionInfo;

/// What the realtime connection serves.
HW_ENUM(RealtimeContent, PARTYHUNT, HANDARENA, RAID, KINGDOM, SCRABLE);

/// The hub of realtime play: it asks for matches, keeps the one connection, hands its packets to the match's
/// controller, and sends what heroes, spells and monsters announce.
class RealtimeArena : public Component {
public:
    /// A hunt that can be joined.
    struct Match_item {
        std::string ID;
        int Num = 0;       ///< its players
        std::string Name;  ///< of the player who opened it, as that player published it
    };

    void describe(Fields& fields) override;
    void start() override;
    void update() override;
    void onFocus(bool focused) override;

    // Matchmaking (realtime_arena.cpp).
    /// `Skill` is the hunt level.
    void _Match(int Skill);
    void _MatchKingdom();
    void _MatchScrable();
    void HandMatching();
    /// Why the duel's queue would not take the hero now, short enough for its button; empty when it would.
    std::string whyNoDuel() const;
    void HandMatchCancel();
    /// The duel prompt's two answers; each takes the prompt.
    void MatchingInfo(Ref<Transform> Value);
    void RejectMatch(Ref<Transform> prompt);
    void CancelMatch(const std::string& Group, std::function<void(const std::string&)> action);
    void CancelParty();
    void CancelPVP();
    void CancelKingdom();
    void CancelScrable();
    void FindPendingMatch();
    void JointServer(int ID);
    /// Why room `ID` of the list cannot be joined: the player is in it, or the boss has come where the player is.
    std::string whyNoRoom(int ID) const;
    void SendPartyMatching();

    // The connection (realtime_arena_connection.cpp).
    void MatchFound(const MatchFoundMessage& message);
    /// Leaves the match, or the duel queue.
    void DisConnectReal();
    /// Hands a packet to the controller of the running match.
    void route(const RelayPacket& packet);

    // Senders, which do nothing without a connection, and the party HUD (realtime_arena_senders.cpp).
    void sendToPeers(int opCode, RelayData data);
    void sendToRelay(int opCode, RelayData data);
    /// A hunt monster has died.
    void BossSommmonPoint(int Point, int Number);
    void sendMyHP(float HP);
    void SendHitResult(float Damage, int Vamp, int HPeer);
    /// `Num` is a spell slot or a `HeroCue`.
    void SendSpellAnimation(int Num);
    void PlayerSendRotation(Vec3 eulerAngles, int anims);
    void SendTargetSpell(Ref<Transform> Target, int Num);
    void SendTargetTrans(const List<Ref<Transform>>& Targets);
    void SommonTarget(int Number, Ref<Transform> Targets);
    /// The duel's scene is ready.
    void SendFiveSecond();
    /// A full gauge summons the boss.
    void setBossGauge(int gauge);
    /// Once in a match.
    void AlreadyBossSommon();
    void UIPlayerReset();
    /// Empty if no slot has that `PeerId`.
    Ref<PlayerUIInfo> slotOf(int peer) const;

    // Authored.
    Ref<Object> AskMatchingStart;  ///< under its first child: the text, then the waiting element
    Ref<Object> MatchingImage;
    Ref<Text> MatchingText;
    Ref<Button> DuelLeave;  ///< leaves the duel's queue: greyed while there is none to leave
    Ref<RealtimeContorll> controll;
    Ref<RealtimePVP> Pvp_controll;
    Ref<RealtimeRaid> Raid_controll;
    List<Ref<Object>> Realtime_Room;  ///< children: the title, then the count
    List<Ref<PlayerUIInfo>> playerUIInfos;
    Ref<Image> BossGage;
    List<Ref<Object>> messageBubbles;  ///< the first child of each has the text

    // Handed over by their scenes.
    Ref<RealtimeKingdom> Kingdom_controll;
    Ref<RealtimeScrable> Scrable_controll;

    RealtimeContent realtimeContent = RealtimeContent::PARTYHUNT;  ///< of the last request accepted
    bool ArenaMatching = false;                                    ///< a duel request stands
    std::string GroupName = "ROOM";
    int KingdomValue = 0;  ///< the channel to ask for
    List<Match_item> Match_Room;
    std::string MathPendingID, MatchID;
    hw::ConnectUserManager ConnectUserManager;
    Ref<RelayClient> RTUntil;
    bool Connect = false;
    bool Host = true;
    /// Nothing has come over the match's link for a while (`ChannelController`): what would be stale by the time it
    /// arrives is not sent (see `sendToPeers`).
    bool LineStalled = false;
    float RatencyValue = 0;  ///< the last round trip, in seconds
    int BossSommon = 0;      ///< the gauge
    bool BossSommone = false;

private:
    using Handler = std::function<void(const BackendAnswer&)>;

    /// Behind the loading cover.
    void request(const BackendRequest& request, Handler handler = {});
    /// Leaves the old match first. `handler` runs after an acceptance has been noted.
    void askForMatch(RealtimeContent kind, const BackendRequest& request, Handler handler = {});
    /// Says why with a toast.
    bool refusesChannel() const;
    void showRoomReadiness(int i);
    Routine toastOnceShown(std::string termKey);
    void cancelDuel(std::function<void()> onSuccess);
    void withdrawRequest();
    void showRooms();
    void showQueued(bool queued);

    Ref<SessionController> controllerFor(RealtimeContent kind) const;
    void open(const RTSessionInfo& info);
    void dropConnection();
    void OnRTReady(bool ready);
    void sayHello();
    void OnPacketReceivedToParty(const RelayPacket& packet);
    void OnPacketReceivedToPVP(const RelayPacket& packet);
    void OnPacketReceivedToScrable(const RelayPacket& packet);
    void routeChannel(ChannelController& controller, const RelayPacket& packet);
    void routeMembership(SessionController& controller, const RelayPacket& packet);
    static void showPrompt(Object& prompt, const std::string& termKey, bool waiting);

    Ref<SessionController> controller_;  ///< of the open connection
    bool expectsMatch_ = false;          ///< no teardown has come since the last request
};

}  // namespace hw
