/*
 * Moves the local player's cube by joystick, reports its motion over the relay, and plays back the
 * other cubes from the reports received. Start_Session picks the local cube and starts two
 * routines, one for movement and one for the clock. Incoming movement becomes keyframes, which
 * update advances each frame.
 */
#include "realtime/game_controll.hpp"

#include "core/debug.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/relay_client.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text.hpp"
#include "realtime/create_team.hpp"
#include "realtime/keyframe_buffer.hpp"
#include "realtime/packet_fields.hpp"

namespace hw {

namespace {

constexpr float kCubeSpeed = 13;
constexpr float kReportSeconds = 0.1f;
constexpr float kClockSeconds = 5;

}  // namespace

HW_COMPONENT(GameControll);

void GameControll::describe(Fields& fields) {
    HW_FIELDS(joystick, Caracter, cameras, createTeam, label);
}

void GameControll::Connect_User(int peerId) {
    // Peer numbers index the list directly. A peer who already has a cube is skipped, as
    // Start_Session may name players whom the relay has announced before.
    if (!transforms_user.hasIndex(peerId) || transforms_user[peerId]) return;
    transforms_user[peerId] = instantiate(Caracter);
    transforms_user[peerId]->name = std::to_string(peerId);
}

void GameControll::Start_Session(int peer) {
    if (!transforms_user.hasIndex(peer)) return;
    // Comes before ME_cube is read, so that a listed local peer has its cube by then; sendMovement
    // in turn needs ME_cube.
    for (const int active : createTeam->GetRTSession()->activePeers()) Connect_User(active);
    ME_cube = transforms_user[peer];
    destroy(cameras);
    restart(DataHandle, sendMovement());
    restart(DateHandle, sendClock());
    Debug::Log("Session Start");
}

void GameControll::update() {
    label->setText(fmt::format("timeDelta :{}", timeDelta));
    // Only the stick's direction counts: a slight tilt moves at full speed, and a diagonal gives
    // about 9.2 along each axis, not 13.
    const Vec3 stick = normalized(Vec3{joystick->horizontal(), 0, joystick->vertical()});
    if (ME_cube) ME_cube->translate(stick * (kCubeSpeed * Time::deltaTime()));
    for (const Ref<Transform>& cube : transforms_user) {
        if (cube && cube != ME_cube) cube->get<KeyframeBuffer>()->advance(Time::deltaTime());
    }
}

void GameControll::SendRTData(int opCode, RelayData data, std::vector<int> targets) {
    // Broadcasts are sequenced so that a movement report arriving late is dropped and does not
    // pull a cube back.
    const Delivery delivery = targets.empty() ? Delivery::UnreliableSequenced : Delivery::Unreliable;
    if (const Ref<RelayClient> relay = createTeam->GetRTSession())
        packetSize_sent = relay->sendData(opCode, delivery, std::move(data), std::move(targets));
}

void GameControll::move() {
    SendRTData(kShellOp, {10});
}

Routine GameControll::sendMovement() {
    for (Vec3 prePos = ME_cube->position();; co_await seconds(kReportSeconds)) {
        co_await nextFrame();
        const Vec3 place = ME_cube->position();
        // The second field is the distance covered since the last report, not a speed: going from
        // x 2 to 3.5 sends 1.5.
        SendRTData(op::kMove, {place, place - std::exchange(prePos, place), ME_cube->eulerAngles()});
    }
}

Routine GameControll::sendClock() {
    for (;; co_await seconds(kClockSeconds)) {
        co_await nextFrame();
        SendRTData(op::kClock, {Time::nowMilliseconds()}, {kRelayPeer});
    }
}

void GameControll::CalculateTimeDelta(const RelayPacket& packet) {
    const std::optional<std::int64_t> sent = packet.data.getLong(1), serverTime = packet.data.getLong(2);
    if (!sent || !serverTime) return;
    const auto now = static_cast<double>(Time::nowMilliseconds());
    roundTrip = toInt(now - static_cast<double>(*sent));
    latency = roundTrip / 2;
    // Assumes that both ways take equally long. Sent at 1000, back at 1100 with server time 5000:
    // latency is 50 and the offset 5000 + 50 - 1100 = 3950.
    timeDelta = toInt(static_cast<double>(*serverTime) + latency - now);
}

void GameControll::SyncClock(const RelayPacket& packet) {
    if (const std::optional<std::int64_t> serverTime = packet.data.getLong(1)) serverClock = *serverTime + timeDelta;
}

void GameControll::UpdateOpponentTanks(const RelayPacket& packet) {
    Vec3 place{0}, velocity{0}, angles{0};
    // The velocity goes unused but has to be read to reach the angles behind it.
    if (!readFields(packet, place, velocity, angles)) return;
    if (!transforms_user.hasIndex(packet.sender) || !transforms_user[packet.sender]) return;
    const float duration = static_cast<float>(timeDelta) * 0.001f + kReportSeconds;
    transforms_user[packet.sender]->get<KeyframeBuffer>()->add({duration, place, fromEuler(angles)});
}

void GameControll::InstantiateOpponentShells(const RelayPacket& packet) {
    if (const std::optional<int> value = packet.data.getInt(1)) Debug::Log(std::to_string(*value));
}

}  // namespace hw
