/*
 * Asks the backend for hunts, the town's channel, the scramble and duels, and withdraws those
 * requests again. Each matchmaking request goes through `askForMatch`, which drops the present
 * connection, sends it and, once it is accepted, records the kind that `withdrawRequest` later
 * chooses by. `GroupName` is shared: a hunt, town or scramble search sets it, and the room list,
 * joining and most cancels read it, so it must still name the group that was asked for.
 * `ArenaMatching` marks a queued duel and refuses a new hunt, channel or duel search while it is
 * set.
 */
#include "realtime/realtime_arena.hpp"
#include <fmt/core.h>

#include "core/arena_levels.hpp"

#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/services/relay_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/screen_fader.hpp"
#include "platform/ui/text.hpp"
#include "realtime/player_ui_info.hpp"
#include "realtime/realtime_contorll.hpp"
#include "realtime/realtime_pvp.hpp"
#include "realtime/realtime_raid.hpp"

namespace hw {

namespace {

constexpr int kMostRooms = 20;
constexpr int kRoomSize = 20;
/// Until the first round trip has been measured.
constexpr float kAssumedLatency = 0.08f;

}  // namespace

HW_COMPONENT(RealtimeArena);

void RealtimeArena::describe(Fields& fields) {
    HW_FIELDS(AskMatchingStart, MatchingImage, MatchingText, DuelLeave, controll, Pvp_controll, Raid_controll,
              Realtime_Room, playerUIInfos, BossGage, messageBubbles);
    HW_OPERATIONS(HandMatching, HandMatchCancel, MatchingInfo, RejectMatch, FindPendingMatch, JointServer,
                  SendPartyMatching);
}

void RealtimeArena::start() {
    backend().matchFoundMessages.listen(this, [this](const MatchFoundMessage& message) { MatchFound(message); });
    showQueued(false);
}

// Covers the screen with the loading sign until the answer comes. The handler is optional and also
// runs for a failed answer, so each handler has to check `hasErrors` itself.
void RealtimeArena::request(const BackendRequest& request, Handler handler) {
    hub().LoadingOn();
    backend().send(request, this, [handler](const BackendAnswer& answer) {
        hub().LoadingOff();
        if (answer.hasErrors()) Debug::Log("Matchmaking: " + answer.errorText());
        if (handler) handler(answer);
    });
}

// The caller's handler runs only if the match is still wanted when the answer arrives. An accepted
// request that is no longer wanted is withdrawn instead, and a failed one needs nothing more.
void RealtimeArena::askForMatch(RealtimeContent kind, const BackendRequest& matchmaking, Handler handler) {
    dropConnection();
    expectsMatch_ = true;
    request(matchmaking, [this, kind, handler](const BackendAnswer& answer) {
        if (!answer.hasErrors()) {
            RatencyValue = kAssumedLatency;
            // Set before the check below, because `withdrawRequest` picks the cancel by this kind.
            realtimeContent = kind;
        }
        if (expectsMatch_) {
            if (handler) handler(answer);
        } else if (!answer.hasErrors()) {
            withdrawRequest();  // the player has moved on meanwhile
        }
    });
}

// Hunts

void RealtimeArena::_Match(int Skill) {
    if (ArenaMatching) return hub().toast("CurrentMatching");
    // Read once and captured, so the answer is handled by how things stood when the request was
    // sent.
    const bool inParty = hub().partyClass->PartyManager.Parting;
    // A party searches under its own id and with 0 in place of the level, so its members' levels
    // do not matter. A lone player with `Skill` 3 searches under "ROOM3" followed by the quality's
    // name.
    GroupName = inParty ? hub().partyClass->PartyManager.PartyId
                        : fmt::format("ROOM{}{}", Skill, enumName(hub().CurrentQuality));
    // Should it open a room, others see it by the player's name in their rooms list.
    askForMatch(RealtimeContent::PARTYHUNT,
                BackendRequest::matchmaking(match_code::kHunt, GroupName, inParty ? 0 : hub().playerInfo->Level,
                                            {{"RoomName", gateway().MyID}}),
                [inParty](const BackendAnswer& answer) {
                    if (inParty && !answer.hasErrors()) hub().partyClass->SendDungeonInfo();
                });
}

void RealtimeArena::FindPendingMatch() {
    // Lists rooms of the group that `GroupName` names at this moment.
    request(BackendRequest::findPendingMatches(match_code::kHunt, GroupName, kMostRooms),
            [this](const BackendAnswer& answer) {
                // A failed search keeps the rooms found before.
                if (answer.hasErrors()) return;
                Match_Room.clear();
                for (const PendingMatch& match : answer.pendingMatches)
                    Match_Room.push_back({match.id, match.seats, match.name});
                showRooms();
            });
}

void RealtimeArena::showRooms() {
    for (int i = 0; i < std::min(Match_Room.count(), Realtime_Room.count()); ++i) {
        Object& row = *Realtime_Room[i];
        row.setActive(true);
        const Match_item& room = Match_Room[i];
        // Rooms without a name are numbered from 1, so the first row reads as room 1 and not 0.
        row.child(0)->get<Text>()->setText(room.Name.empty() ? fmt::format(fmt::runtime(term("Rooms.Numbered")), i + 1)
                                                             : fmt::format(fmt::runtime(term("Rooms.Of")), room.Name));
        showRoomReadiness(i);
    }
}

/// A room that would refuse the player is greyed, and says why where its count of players stands.
void RealtimeArena::showRoomReadiness(int i) {
    Object& row = *Realtime_Room[i];
    // `JointServer` refuses by the same text, so the greyed button and the refusal cannot
    // disagree.
    const std::string why = whyNoRoom(i);
    if (const Ref<Button> button = row.get<Button>()) button->interactable = why.empty();
    row.child(1)->get<Text>()->setText(
        why.empty() ? fmt::format("{}{}/{}", term("Players : "), Match_Room[i].Num, kRoomSize) : why);
}

std::string RealtimeArena::whyNoRoom(int ID) const {
    // An unknown index gives no reason, which reads as no refusal, so `JointServer` checks the
    // index itself first.
    if (!Match_Room.hasIndex(ID)) return {};
    // Leaving it in order to join it would close a room that nobody else is in.
    if (Connect && Match_Room[ID].ID == MatchID) return term("Rooms.AlreadyHere");
    // The boss would come along into a room that has not earned it.
    if (BossSommone) return term("Rooms.TooLate");
    return {};
}

void RealtimeArena::JointServer(int ID) {
    if (!Match_Room.hasIndex(ID)) return;
    // Copied, because a new search may replace `Match_Room` before the answer comes.
    const std::string room = Match_Room[ID].ID;
    if (refuses(whyNoRoom(ID))) return;
    askForMatch(RealtimeContent::PARTYHUNT, BackendRequest::joinPendingMatch(match_code::kHunt, GroupName, room),
                [this, room](const BackendAnswer& answer) {
                    // Remembered only once the join is accepted; `SendPartyMatching` passes this
                    // id on.
                    if (!answer.hasErrors()) MathPendingID = room;
                });
}

void RealtimeArena::SendPartyMatching() {
    // Sent directly and not through `request`, so no loading sign shows and the answer is not
    // looked at.
    backend().send(
        BackendRequest::event("SetMatchPlayer", {{"PendingID", MathPendingID}, {"WhatMatch", match_code::kHunt}}));
}

// The town and the scramble

bool RealtimeArena::refusesChannel() const {
    // A queued duel is named ahead of a party when both stand in the way.
    const char* reason = ArenaMatching                            ? "CurrentMatching"
                         : hub().partyClass->PartyManager.Parting ? "Parting"
                                                                  : nullptr;
    if (reason) hub().toast(reason);
    return reason != nullptr;
}

// The key is taken by value because the routine lives on past the call, and a reference could
// dangle after the first wait.
Routine RealtimeArena::toastOnceShown(std::string termKey) {
    while (world().system<ScreenFader>().isPlaying()) co_await nextFrame();
    hub().toast(termKey);
}

void RealtimeArena::_MatchKingdom() {
    // The town itself is open to a party, but not its channel. The town is still loading, and the player is told
    // once it shows.
    if (!ArenaMatching && hub().partyClass->PartyManager.Parting) {
        // Handled before `refusesChannel`, which would toast at once, while the screen is still
        // fading.
        run(toastOnceShown("Parting.Town"));
        return;
    }
    if (refusesChannel()) return;
    // Channels are tried in turn. From 0 it asks for "Kingdom0"; if that is not found,
    // `KingdomValue` becomes 1 and the retry asks for "Kingdom1".
    GroupName = fmt::format("Kingdom{}", KingdomValue);
    askForMatch(RealtimeContent::KINGDOM, BackendRequest::matchmaking(match_code::kTown, GroupName, 0),
                [this](const BackendAnswer& answer) {
                    if (!answer.hasErrors()) {
                        // The next search starts again at the first channel. `GroupName` keeps the
                        // one just asked for, which `CancelKingdom` needs.
                        KingdomValue = 0;
                    } else if (answer.errorContains("NOT_FOUND")) {
                        // Only this error moves on to another channel; any other ends the search
                        // with `KingdomValue` unchanged.
                        ++KingdomValue;
                        hub().toast("ChannelOver");
                        _MatchKingdom();
                    }
                });
}

void RealtimeArena::_MatchScrable() {
    // As in the town, a party is already on the ground that it is refused, so it is told how it stands there.
    if (!ArenaMatching && hub().partyClass->PartyManager.Parting) {
        run(toastOnceShown("Parting.Scramble"));
        return;
    }
    if (refusesChannel()) return;
    // Must come before `GroupName` is overwritten, since the town's request is cancelled under the
    // group name it was made with.
    if (RTUntil) CancelKingdom();
    GroupName = fmt::format("Scramble{}", KingdomValue);
    askForMatch(RealtimeContent::SCRABLE,
                BackendRequest::matchmaking(match_code::kScramble, GroupName, hub().playerInfo->Level),
                [this](const BackendAnswer& answer) {
                    if (!answer.hasErrors()) KingdomValue = 0;
                });
}

// Duels

std::string RealtimeArena::whyNoDuel() const {
    const Gamemanger& game = hub();
    // The first reason that applies is the one given: a player who is below the level and also has
    // no ticket is told of the level.
    if (game.playerInfo->Level < kDuelLevel) return fmt::format(fmt::runtime(term("Profile.OpensAt")), kDuelLevel);
    if (ArenaMatching) return term("CurrentMatching");
    if (game.CurrentContent != Content::Wave) return term("Lobby.AtHomeOnly");
    if (game.partyClass->PartyManager.Parting) return term("Duel.InParty");
    if (game.dayilContent.Hand < 1) return term("Profile.NoTickets");
    return {};
}

void RealtimeArena::HandMatching() {
    Gamemanger& game = hub();
    if (const std::string why = whyNoDuel(); !why.empty()) return game.refuseSaying(why);
    askForMatch(RealtimeContent::HANDARENA,
                BackendRequest::matchmaking(match_code::kDuel, "", game.uIManager->H_RationgValue),
                [this](const BackendAnswer& answer) {
                    // The queue shows only after the backend has accepted the request, so a failed
                    // one leaves the player free to search again.
                    if (!answer.hasErrors()) showQueued(true);
                });
}

void RealtimeArena::update() {
    // Half under the online window the queue's notice would be cut, so it waits unseen while the window is open:
    // the window's duel page says the same and has its own Leave.
    const Ref<Object> online = hub().OnlineWindow;
    const bool underWindow = online && online->activeInTree();
    // The group is added on the first frame that finds none and reused afterwards.
    Group& group = MatchingImage->has<Group>() ? *MatchingImage->get<Group>() : *MatchingImage->add<Group>();
    group.alpha = underWindow ? 0 : 1;
    // Transparency alone would leave an unseen notice that still catches presses meant for the
    // window above it.
    group.takesPointer = !underWindow;
    // The boss may come, or the room be joined, while the list stays open.
    for (int i = 0; i < std::min(Match_Room.count(), Realtime_Room.count()); ++i)
        if (Realtime_Room[i]->activeInTree()) showRoomReadiness(i);
}

// Keeps the flag, the notice, its Leave button and the arena gates in step; change `ArenaMatching`
// through here, or they will tell different things.
void RealtimeArena::showQueued(bool queued) {
    ArenaMatching = queued;
    MatchingImage->setActive(queued);
    MatchingText->setTerm(queued ? "ArenaMatching" : "NotArena");
    DuelLeave->interactable = queued;
    gateway().showArenaGates();
}

void RealtimeArena::showPrompt(Object& prompt, const std::string& termKey, bool waiting) {
    // The prompt's layout is relied on: its first child is the panel, whose first child holds the
    // text and whose second is shown while waiting.
    const Ref<Object> panel = prompt.child(0);
    panel->child(0)->get<Text>()->setTerm(termKey);
    panel->child(1)->setActive(waiting);
    // Once accepted, only declining is left to do.
    if (const Ref<Object> accept = panel->find("Accept")) accept->get<Button>()->interactable = !waiting;
    prompt.setActive(true);
}

void RealtimeArena::MatchingInfo(Ref<Transform> Value) {
    showPrompt(*Value, "waitMatch", true);
    ConnectUserManager.SendReady = true;
    sendToRelay(op::kDuelAccept, {hub().attriBute.Gender});
}

void RealtimeArena::cancelDuel(std::function<void()> onSuccess) {
    request(BackendRequest::cancelMatchmaking(match_code::kDuel), [this, onSuccess](const BackendAnswer& answer) {
        // The flag picks the wording: while queued the cancel has failed, otherwise there was
        // nothing to cancel. Either way the queue's state stays as it was and `onSuccess` does not
        // run.
        if (answer.hasErrors()) return hub().toast(ArenaMatching ? "FaildMatchCancel" : "CurrentNotMatching");
        showQueued(false);
        // The cancel may have crossed a match, whose prompt could then be neither accepted nor declined.
        AskMatchingStart->setActive(false);
        if (onSuccess) onSuccess();
        hub().toast("SuccesMatchCancel");
    });
}

void RealtimeArena::HandMatchCancel() {
    cancelDuel({});
}

void RealtimeArena::RejectMatch(Ref<Transform> prompt) {
    cancelDuel([this, prompt] {
        HandMatchCancel();
        prompt->setActive(false);
    });
}

// Withdrawing

void RealtimeArena::CancelMatch(const std::string& Group, std::function<void(const std::string&)> action) {
    // What is cancelled is the hunt under `GroupName`; `Group` is merely handed to `action` once
    // that has succeeded. Both are captured by copy, as the caller's references may be gone by
    // then.
    request(BackendRequest::cancelMatchmaking(match_code::kHunt, GroupName), [=](const BackendAnswer& answer) {
        if (!answer.hasErrors()) action(Group);
    });
}

void RealtimeArena::CancelParty() {
    // Without a handler, a failure is logged and nothing else follows.
    request(BackendRequest::cancelMatchmaking(match_code::kHunt, GroupName));
}

void RealtimeArena::CancelPVP() {
    // Names no group, since `HandMatching` asks with an empty one.
    request(BackendRequest::cancelMatchmaking(match_code::kDuel));
}

void RealtimeArena::CancelKingdom() {
    request(BackendRequest::cancelMatchmaking(match_code::kTown, GroupName));
}

void RealtimeArena::CancelScrable() {
    request(BackendRequest::cancelMatchmaking(match_code::kScramble, GroupName));
}

void RealtimeArena::withdrawRequest() {
    // Goes by the kind of the last accepted request, so a search that failed does not change what
    // is withdrawn. A raid has no request to cancel here.
    switch (realtimeContent) {
        case RealtimeContent::PARTYHUNT: return CancelParty();
        case RealtimeContent::HANDARENA: return CancelPVP();
        case RealtimeContent::KINGDOM: return CancelKingdom();
        case RealtimeContent::SCRABLE: return CancelScrable();
        case RealtimeContent::RAID: return;
    }
}

}  // namespace hw
