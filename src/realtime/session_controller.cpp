/*
 * Keeps the players of a match in step through three endless routines: one reports the hero's
 * pose, one moves the avatars each frame, and one sends clock stamps. Packet handlers only set
 * where an avatar should go, and the frame routine takes it there. A fourth routine fetches the
 * participants' heroes one after another. The session number ties backend answers to the
 * connection that asked for them.
 */
#include "realtime/session_controller.hpp"

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/services/relay_client.hpp"
#include "realtime/avatar.hpp"
#include "realtime/movement_packet.hpp"
#include "realtime/packet_fields.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_contorll.hpp"

namespace hw {

namespace {

constexpr float kClockSeconds = 5;
constexpr float kLongestRoundTrip = 0.1f;
// A full channel must not send its requests in a burst.
constexpr float kFetchPause = 0.5f;
constexpr float kFetchPoll = 0.1f;

}  // namespace

void SessionController::describe(Fields& fields) {
    HW_FIELDS(realtimeArena, bandwidth, Interval, PostionDistance);
}

// These links are used without a null check, so a controller that borrows them must do so before
// its session starts.
void SessionController::borrowLinks() {
    realtimeArena = hub().realtimeContorll->realtimeArena;
    bandwidth = hub().realtimeContorll->bandwidth;
}

// The old routines stop first, so that nothing of an earlier session runs under the new peer
// number.
void SessionController::Start_Session(int peer) {
    KillCoruntine();
    MyPeer = peer;
}

void SessionController::KillCoruntine() {
    // Stopping the routines does not recall requests already sent; the new number makes
    // requestHero ignore their answers.
    ++sessionNumber_;
    for (const RoutineHandle handle : {DataHandle, MEHandler, TimeHandler, CreateHandler}) stop(handle);
}

void SessionController::onConnectionLost() {
    hub().toast("Match.ConnectionLost");
    // As if all had left, which makes this game the host of what it sees.
    const List<ConnectUser> users = realtimeArena->ConnectUserManager.connectUser;
    // The loop runs over a copy, so an override may shorten the roster meanwhile.
    for (const ConnectUser& user : users) DisconnectPlayer(user.Peer);
}

void SessionController::startSync() {
    restart(DataHandle, SendMovement());
    restart(MEHandler, update_Sync());
    restart(TimeHandler, SendTimeStamp());
}

void SessionController::send(int opCode, RelayData data) const {
    realtimeArena->sendToPeers(opCode, std::move(data));
}

// The hero's reports and the clock

Routine SessionController::SendMovement() {
    for (;;) {
        // Taken before the wait, so that the glide covers the time that really passed. A wait of
        // 0.21 s and a round trip of 0.08 s give 0.25 s.
        const double scheduled = Time::time();
        co_await seconds(Interval);
        const Vec3 place = hub().Player->position(), angles = hub().Player->eulerAngles();
        // A stalled line would deliver every pose of the stall at once; the first after it tells where the hero is.
        if (const Ref<RelayClient> relay = realtimeArena->RTUntil;
            relay && !hub().playerInfo->SkillAction && !realtimeArena->LineStalled) {
            const float lerpTime = static_cast<float>(Time::time() - scheduled) + roundTrip / 2;
            // The debt is cleared only when the hero stands, and then turns this stop into one
            // full pose. While the hero moves, the test ends earlier and the debt remains for its
            // first standing report.
            const bool stands = place == LastPos && angles == LastRot && !std::exchange(owesPose_, false);
            relay->sendBytes(
                stands ? op::kStop : op::kMove, Delivery::UnreliableSequenced,
                stands ? MovementPacker::getRunFalse() : bandwidth->getByte({place, angles.x, angles.y, lerpTime}));
        } else {
            // LastPos advances below even though nothing was sent, so a hero that stops meanwhile
            // would otherwise look as if its place were known.
            owesPose_ = true;
        }
        LastPos = place;
        LastRot = angles;
    }
}

Routine SessionController::SendTimeStamp() {
    for (;; co_await seconds(kClockSeconds)) {
        if (const Ref<RelayClient> relay = realtimeArena->RTUntil)
            relay->sendData(op::kClock, Delivery::Unreliable, {Time::nowMilliseconds()}, {kRelayPeer});
        // Someone whose avatar of the hero was made after its last step has yet to learn where it stands.
        owesPose_ = true;
    }
}

void SessionController::CalculateTimeDelta(const RelayPacket& packet) {
    const std::optional<std::int64_t> stamp = packet.data.getLong(1);
    if (!stamp) return;
    // Subtracting the low 32 bits survives their wrap: from 4294967280 to 20 is 36 ms.
    const auto milliseconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(Time::nowMilliseconds()) -
                                                        static_cast<std::uint32_t>(*stamp));
    // The cap bounds the lead added to each glide: 250 ms counts as 0.1 s.
    roundTrip = realtimeArena->RatencyValue = std::min(static_cast<float>(milliseconds) * 0.001f, kLongestRoundTrip);
}

// The avatars

OhterUser* SessionController::userOf(int peer) {
    // An entry whose avatar is gone counts as absent. The pointer refers into OtherUsers, so do
    // not keep it while users are added or removed.
    const auto found = std::ranges::find(OtherUsers, peer, &OhterUser::Peer);
    return found == OtherUsers.end() || !found->avatar ? nullptr : &*found;
}

void SessionController::addUser(Ref<Avatar> avatar, int peer) {
    const Vec3 place = avatar->position(), angles = avatar->transform().eulerAngles();
    // Both ends of the way are the present pose, so the avatar rests until its first report.
    OtherUsers.push_back({avatar->transform(), avatar, peer, place, angles, place, angles});
}

void SessionController::removeUser(int peer) {
    if (const OhterUser* user = userOf(peer)) {
        user->avatar->leaveField();
        destroy(user->transform);
    }
    // Outside the branch on purpose: an entry without an avatar must go too, or removeAllUsers
    // would never finish.
    OtherUsers.removeIf([peer](const OhterUser& user) { return user.Peer == peer; });
}

void SessionController::removeAllUsers() {
    while (!OtherUsers.empty()) removeUser(OtherUsers.back().Peer);
}

Routine SessionController::update_Sync() {
    for (;; co_await nextFrame()) {
        for (OhterUser& user : OtherUsers) {
            if (!user.avatar) continue;
            follow(user);
            watch(user);
        }
        watchLine();
    }
}

void SessionController::follow(OhterUser& user) {
    // While the avatar may not be moved from here, both ends follow its actual place, so it does
    // not jump back afterwards.
    if (!user.avatar->AbleTrans) {
        user.lastRealPosition = user.realPosition = user.transform->position();
        return;
    }
    const auto elapsed = static_cast<float>(Time::time() - user.timeStartedLerping);
    // 0.1 s into a glide of 0.25 s gives 0.4. A zero duration goes straight to the end and avoids
    // a division by zero.
    place(user, user.timeToLerp > 0 ? clamp01(elapsed / user.timeToLerp) : 1);
}

void SessionController::place(const OhterUser& user, float t) {
    user.transform->setPosition(lerp(user.lastRealPosition, user.realPosition, t));
    // Rotations are blended, not raw angles, which from 350 to 10 would swing the long way round.
    user.transform->setRotation(lerp(fromEuler(user.lastRealRotation), fromEuler(user.realRotation), t));
}

void SessionController::ReceiveBit(const RelayPacket& packet) {
    const std::optional<MovementReport> report = bandwidth->unpack(packet.bytes);
    OhterUser* user = userOf(packet.sender);
    if (!report || !user) return;
    // The new glide starts where the avatar stands now, so a report that arrives midway causes no
    // jump.
    user->lastRealPosition = user->transform->position();
    user->lastRealRotation = user->realRotation;
    user->realPosition = report->position;
    // A report carries only pitch and yaw, so the avatar keeps its own roll.
    user->realRotation = {report->pitch, report->yaw, user->transform->eulerAngles().z};
    user->timeToLerp = std::clamp(report->lerpTime, 0.f, peer_limits::kLongestGlide);
    user->timeStartedLerping = Time::time();
    user->TimeLimit = 0;
    reported(*user);
    // Compares squares: with a limit of 1, a way of 0.8 gives 0.64 and no run, while 1.2 gives
    // 1.44 and a run.
    user->avatar->AnimationPlay(squaredDistance(user->lastRealPosition, user->realPosition) > PostionDistance);
}

// A stop report ends the run but leaves the glide's target alone, so the avatar still reaches its
// last reported place.
void SessionController::PlayerRunAnimation(const RelayPacket& packet) {
    if (OhterUser* user = userOf(packet.sender)) {
        user->TimeLimit = 0;
        reported(*user);
        user->avatar->AnimationPlay(false);
    }
}

void SessionController::GetSpellAnimation(const RelayPacket& packet) {
    int code = 0;
    OhterUser* user = userOf(packet.sender);
    if (!user || !readFields(packet, code)) return;
    const Vec3 before = user->transform->position();
    user->avatar->AnimationPlay(code);
    // After a blink, the way that it was on must not pull it back.
    if (const Vec3 after = user->transform->position(); after != before)
        user->lastRealPosition = user->realPosition = after;
}

void SessionController::getOtherRotation(const RelayPacket& packet) {
    int code = 0;
    Vec3 vector{0};
    const OhterUser* user = userOf(packet.sender);
    if (!user || !readField(packet, 1, code)) return;
    // The vector is the avatar's angles, or the place where a spell of a hunt is cast.
    const bool turns = user->avatar->turnsWith(code);
    // The code had to be read first, because it decides which range the vector must meet.
    if (!readField(packet, 2, turns ? peer_limits::angles(vector) : onTheMap(vector))) return;
    if (turns) RotationSetting(user->Peer, vector);
    user->avatar->AnimationPlay(code, vector);
}

packet_fields::Within<Vec3> SessionController::onTheMap(Vec3& place) const {
    // Every shared map lies within the range of the movement packet.
    return within(place, Vec3(bandwidth->minimum), Vec3(bandwidth->maximum));
}

// Setting both ends turns the avatar at once, and keeps the next frame from turning it back.
void SessionController::RotationSetting(int peer, Vec3 eulerAngles) {
    if (OhterUser* user = userOf(peer)) user->lastRealRotation = user->realRotation = eulerAngles;
}

// The participants' heroes

void SessionController::OtherUseCreate(const RelayPacket& packet) {
    std::string entries, ids, kingdoms;
    if (!readFields(packet, entries, ids)) return;
    // The result is ignored, so a roster without this field is still accepted.
    readField(packet, 3, kingdoms);
    const bool namesNewcomer =
        realtimeArena->ConnectUserManager.merge(entries, ids, gateway().pushMessage->ID, kingdoms);
    // A running fetch works on an older copy of the roster, so a newcomer restarts it. With no
    // fetch running, any roster asks again for the heroes not yet taken.
    if (namesNewcomer || !isRunning(CreateHandler)) fetchHeroes();
}

void SessionController::fetchHeroes() {
    restart(CreateHandler, Creater());
}

Routine SessionController::Creater() {
    // A copy, so that a departure on the way does not make it pass over someone.
    const List<ConnectUser> users = realtimeArena->ConnectUserManager.connectUser;
    for (int i = 0; i < users.count(); ++i) {
        if (!users[i].NickName.empty() && !users[i].ReceiveItem) co_await fetchHero(users[i]);
    }
    // Reached even if some heroes were not taken, so overrides must check what they have.
    onHeroesFetched();
}

// Takes the user by value, because the routine outlives the call. Even a quick answer takes 0.6 s
// in all, which spaces the requests.
Routine SessionController::fetchHero(ConnectUser user) {
    const auto answered = std::make_shared<bool>(false);
    requestHero(user, answered);
    co_await seconds(kFetchPause);
    do {
        co_await seconds(kFetchPoll);
    } while (!*answered);
    // By now that player has made the hero's avatar too, and not where the hero stands.
    owesPose_ = true;
}

// The flag is shared because the answer may come after the routine has been stopped. It is set on
// errors too, or fetchHero would wait for ever.
void SessionController::requestHero(const ConnectUser& user, std::shared_ptr<bool> answered) {
    const auto request = BackendRequest::event("getPartyUserInfo", {{"ID", user.ID}, {"NickName", user.NickName}});
    backend().send(request, this, [this, user, answered, session = sessionNumber_](const BackendAnswer& answer) {
        *answered = true;
        // Looked up again by peer, since the roster may have changed while the request was under
        // way; the user may have left or already been served.
        ConnectUser* asked = realtimeArena->ConnectUserManager.withPeer(user.Peer);
        if (answer.hasErrors() || session != sessionNumber_ || !asked || asked->ReceiveItem) return;
        if (const std::optional<ArenaCha> hero = ArenaCha::read(user, answer.scriptData))
            asked->ReceiveItem = takeHero(*hero);
    });
}

}  // namespace hw
