#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class CreateTeam;
class Joystick;
class RelayData;
class Text;
struct RelayPacket;

/// A prototype of realtime movement, which no content reaches: every peer steers a cube.
class GameControll : public Component {
public:
    static constexpr int kShellOp = 3;

    void describe(Fields& fields) override;
    void update() override;

    void Connect_User(int peerId);
    /// Makes a cube for everyone who is connected, and starts reporting.
    void Start_Session(int peer);
    void move();

    void PacketReceived(int size) { packetSize_incoming = size; }
    void CalculateTimeDelta(const RelayPacket& packet);
    void SyncClock(const RelayPacket& packet);
    void UpdateOpponentTanks(const RelayPacket& packet);
    void InstantiateOpponentShells(const RelayPacket& packet);

    // Authored.
    Ref<Joystick> joystick;
    Ref<Object> Caracter;  ///< the cube's template, with a `KeyframeBuffer`
    Ref<Object> cameras;   ///< the lobby's view, which ends when the match starts
    Ref<CreateTeam> createTeam;
    Ref<Text> label;

    List<Ref<Transform>> transforms_user = List<Ref<Transform>>(5);  ///< by peer id; no higher peer is served
    Ref<Transform> ME_cube;
    // In milliseconds.
    std::int64_t serverClock = 0;
    int timeDelta = 0;  ///< the relay's time less ours
    int latency = 0, roundTrip = 0;
    int packetSize_sent = 0, packetSize_incoming = 0;

private:
    Routine sendMovement();
    Routine sendClock();
    void SendRTData(int opCode, RelayData data, std::vector<int> targets = {});

    RoutineHandle DataHandle, DateHandle;
};

}  // namespace hw
