/*
 * Loads the friend list, draws it as rows of buttons, and runs the search window from which friend
 * requests are sent. Searches, requests and replies to requests hand their outcome over through
 * whatNetwork: the answer's handler stores what it learnt, sets the flag last, and the method
 * given to awaitResult then updates the screen. Loading instead calls back directly, since a
 * reload can run while the flag is carrying another answer. Rows and friendInfos share their
 * indexes, so the rows must be filled again after each load.
 */
#include <cmath>

#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "backend/outcome.hpp"
#include "backend/push_message.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "lobby/refusals.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

// Neither result may be 0, because whatNetwork at 0 means that no outcome is waiting to be picked
// up.
constexpr int kSuccess = 1;
constexpr int kFailure = 2;
constexpr int kMostFriends = 30;

int resultOf(const BackendAnswer& answer) {
    return answer.hasErrors() ? kFailure : kSuccess;
}

/// Requests either way take no friend's place, so that strangers who ask never keep a player from a friend.
int acceptedFriends(const List<FriendInfo>& entries) {
    int accepted = 0;
    // Each comparison adds 0 or 1: a list of "pending", "send" and two "accepted" gives 2.
    for (const FriendInfo& entry : entries) accepted += entry.status != "pending" && entry.status != "send";
    return accepted;
}

/// "in 40 s" or "in 3 min" of a wait, in the terms of the key and the key followed by "Minutes".
std::string waitText(const std::string& key, std::optional<int> seconds) {
    // A wait that the server did not state is shown as one second.
    const int wait = seconds.value_or(1);
    if (wait < 60) return fmt::format(fmt::runtime(term(key)), wait);
    // Minutes are rounded up so that nobody is told to return too early: 60 s gives 1, 61 s gives
    // 2.
    return fmt::format(fmt::runtime(term(key + "Minutes")), (wait + 59) / 60);
}

// Takes seconds and speaks of hours, rounded up: 5400 s is 1.5 hours and reads as 2. The floor of
// 1 keeps a wait of 0 from reading as no hours at all.
std::string declinedText(double seconds) {
    return fmt::format(fmt::runtime(term("Friends.Declined")),
                       std::max(1, static_cast<int>(std::ceil(seconds / 3600))));
}

/// What the search window says of a refused friend request.
std::string refusalText(const BackendAnswer& answer) {
    // The first match decides the text, and an error that matches none gets the general failure
    // text at the end.
    if (answer.errorContains("TOO_MANY")) return waitText("Friends.TooMany", answer.retryAfterSeconds);
    if (answer.errorContains("DECLINED")) return declinedText(answer.retryAfterSeconds.value_or(1));
    if (answer.errors["player"] == Json("FULL")) return term("Friends.TheirRequestsFull");
    if (answer.errors["friends"] == Json("FULL")) return term("인원수초과");
    return term("친구요청실패...");
}

}  // namespace

// Call this before sending the request whose handler sets whatNetwork. The actions share one
// waiter_, so there is one outcome to wait for at a time. The action is a member taking the
// result, bound here to this object.
void NetworkManager::awaitResult(void (NetworkManager::*action)(int)) {
    restart(waiter_, awaitOutcome(&whatNetwork, std::bind_front(action, this)));
}

// Draws nothing itself: the result goes into whatNetwork for whoever waits on it, whereas
// refreshShownFriends draws the rows at once.
void NetworkManager::FriendRequest() {
    if (whatNetwork == 0) loadFriends([this](int result) { whatNetwork = result; });
}

void NetworkManager::loadFriends(std::function<void(int)> onResult) {
    // Emptied before the request goes out, so that a tap on an old row finds no entry at its index
    // and does nothing until the new list is in.
    friendInfos.clear();
    request(BackendRequest::event("getPlayerFriends", {{"group", "all"}}), Overlay::Shown,
            [this, onResult](const BackendAnswer& answer) {
                const Json& list = answer.scriptData["friendsList"];
                friendInfos.clear();  // another reload may have been answered meanwhile
                // The list is keyed "0", "1" and so on, and the smaller of the stated number and
                // the real size bounds the loop.
                for (int i = 0; i < std::min(answer.scriptData["friendNum"].asInt(), list.size()); ++i) {
                    const Json& entry = list[std::to_string(i)];
                    // Skipped entries close the gap: with entry 1 declined, entry 2 of the answer
                    // becomes friendInfos[1]. Row indexes therefore refer to friendInfos, never to
                    // the server's numbering.
                    if (entry["status"].asString() == "declined") continue;
                    friendInfos.push_back({entry["displayName"].asString(), entry["status"].asString(),
                                           entry["online"].asString(), entry["Id"].asString()});
                }
                // An empty list is reported as kFailure, which makes FriendInstanceMethod show
                // noFriends.
                onResult(friendInfos.empty() ? kFailure : kSuccess);
            });
}

void NetworkManager::refreshShownFriends() {
    if (FriendParent->activeInTree()) loadFriends([this](int result) { FriendInstanceMethod(result); });
}

void NetworkManager::FriendInstanceMethod(int result) {
    // All rows are hidden first, so those beyond a shorter new list stay hidden, ready for reuse.
    for (const Ref<Object>& row : friendInstancePool) row->setActive(false);
    noFriends->setActive(result != kSuccess);
    if (result != kSuccess) return;
    for (int i = 0; i < friendInfos.count(); ++i) {
        // The pool grows only when it runs out: with 3 rows and 5 friends, rows 0 to 2 are reused
        // and 3 and 4 are made.
        if (i == friendInstancePool.count()) friendInstancePool.push_back(instantiate(FriendInstance, FriendParent));
        fillFriendRow(*friendInstancePool[i], i);
    }
}

void NetworkManager::fillFriendRow(Object& row, int index) {
    const FriendInfo& entry = friendInfos[index];
    // Sets up one button of the row: its label, whether it is lit, and what a tap does. A null
    // action leaves it unlit and without a listener.
    const auto offer = [&](int child, const char* label, void (NetworkManager::*action)(int)) {
        Button& button = *row.child(child)->get<Button>();
        button.object().child(0)->get<Text>()->setTerm(label);
        button.interactable = action != nullptr;
        // Rows are reused, so without this a tap would also run the actions of the entries shown
        // here before.
        button.onClick.clearListeners();
        if (action) button.onClick.listen(this, std::bind_front(action, this, index));
    };
    const bool asksUs = entry.status == "pending";
    if (asksUs) {
        offer(3, "수락", &NetworkManager::AcceptFriend);
    } else if (entry.status == "send") {
        offer(3, "대기중", nullptr);
    } else {
        offer(3, "파티", &NetworkManager::PartiFriend);
        // This has to follow offer, which lights the button whenever it has an action; the reason
        // against an invitation, if there is one, is applied on top.
        showReadiness(*row.child(3)->get<Button>(), "파티", whyNoInvite(index));
    }
    // One action serves three cases: refusing a request that came, withdrawing one that was sent,
    // and ending a friendship.
    offer(4, asksUs ? "거절" : "삭제", &NetworkManager::DenideFriend);
    row.child(1)->child(0)->get<Image>()->color = Theme::get().color(entry.online == "true" ? "white" : "black");
    row.child(2)->child(0)->get<Text>()->setText(entry.displayName);
    row.setActive(true);
}

void NetworkManager::update() {
    if (DuelFind && DuelFind->object().activeInTree()) showDuelFind();
    // A wave may start, or the screen turn, while a rival's profile is open.
    if (otherUserInfos.FightButton && otherUserInfos.FightButton->activeInTree()) showChallengeLock();
    if (!FriendParent || !FriendParent->activeInTree()) return;
    // The list may be empty during a reload while the rows still stand, or the pool may hold more
    // rows than friends, so the shorter of the two sets the bound.
    for (int i = 0; i < std::min(friendInfos.count(), friendInstancePool.count()); ++i) {
        const std::string& status = friendInfos[i].status;
        // Rows of open requests have no invitation button; their child 3 accepts or just says that
        // the request is waiting.
        if (!friendInstancePool[i]->activeSelf() || status == "pending" || status == "send") continue;
        showReadiness(*friendInstancePool[i]->child(3)->get<Button>(), "파티", whyNoInvite(i));
    }
}

void NetworkManager::FindPlayerEvent() {
    FindPlayWindow->setActive(!FindPlayWindow->activeSelf());
    showRequestButton();
}

// Returns the first reason against a request to newPlayer, or an empty text if it may be sent. The
// button, the status line and FriendAdd all ask here, so they cannot disagree about the rule.
std::string NetworkManager::whyNoRequest() const {
    if (newPlayer.empty()) return term("Friends.Hint");
    // The list, once loaded, may have learnt more since the search: a request sent from it, or one that came.
    const auto listed = std::ranges::find(friendInfos, newPlayer, &FriendInfo::Id);
    const std::string& status = listed != friendInfos.end() ? listed->status : foundStatus_;
    if (status == "self") return term("당신입니다.");
    if (status == "send") return term("Friends.AlreadyAsked");
    if (status == "pending") return term("Friends.AsksYou");
    if (status == "accepted") return term("Friends.AlreadyFriends");
    if (acceptedFriends(friendInfos) > kMostFriends) return term("인원수초과");
    const auto declined = declinedBy_.find(newPlayer);
    // declinedBy_ holds the moment at which the refusal ends, not its length: with an end at 9000
    // and the clock at 1800, 7200 s are left and the text says 2 hours. An entry that has run out
    // stays in the map and simply no longer counts.
    const double wait = declined == declinedBy_.end() ? 0 : declined->second - Time::unscaledTime();
    return wait > 0 ? declinedText(wait) : "";
}

/// "Send a request" is lit only for a player found who would take it; the status line says why not.
void NetworkManager::showRequestButton() {
    FindPlayWindow->findDescendant("Request")->get<Button>()->interactable = whyNoRequest().empty();
}

// Takes a term's key. Texts that are already put together, such as those of whyNoRequest, go to
// setText instead.
void NetworkManager::showSearchStatus(std::string_view status) {
    FindPlayWindow->findDescendant("Status")->get<Text>()->setTerm(std::string(status));
}

void NetworkManager::FindplayClick() {
    const std::string& name = Find_ID->text();
    // An earlier outcome has not been picked up yet, and a new one would overwrite it.
    if (whatNetwork != 0) return;
    // A request goes only to whom this search finds: not to the one found before, whatever this search says.
    newPlayer.clear();
    foundStatus_.clear();
    showRequestButton();
    if (name.empty()) return showSearchStatus("입력해주세요.");
    if (name == MyID) return showSearchStatus("당신입니다.");
    // The two early returns above come first, as they send nothing and would leave this waiter
    // without an answer.
    awaitResult(&NetworkManager::FindPlaySetting);
    request(BackendRequest::event("findPlayers", {{"displayName", name}}), Overlay::Shown,
            [this](const BackendAnswer& answer) {
                if (!answer.hasErrors()) newPlayer = answer.scriptData["Player"].asString();
                foundStatus_ = answer.scriptData["status"].asString();
                // One who has declined this player is told as such from the first search on.
                if (const Json& wait = answer.scriptData["retryAfterSeconds"]; !newPlayer.empty() && wait.isNumber())
                    declinedBy_[newPlayer] = Time::unscaledTime() + wait.asDouble();
                // Set last, because FindPlaySetting reads newPlayer, foundStatus_ and declinedBy_
                // through whyNoRequest.
                whatNetwork = resultOf(answer);
            });
}

void NetworkManager::FindPlaySetting(int result) {
    showRequestButton();
    const std::string why = whyNoRequest();
    // A player can be found and still not be open to a request, for example one who is already a
    // friend; the reason then takes the place of the message of success.
    if (result == kSuccess && !why.empty()) return FindPlayWindow->findDescendant("Status")->get<Text>()->setText(why);
    showSearchStatus(result == kSuccess ? "해당 이름의 유저가 있습니다." : "해당 이름의 유저가 없습니다.");
}

void NetworkManager::FriendAdd() {
    if (whatNetwork != 0 || newPlayer.empty()) return;
    // Asked again at the tap, since the list or a running wait may have changed after the button
    // was last drawn.
    if (const std::string why = whyNoRequest(); !why.empty()) {
        FindPlayWindow->findDescendant("Status")->get<Text>()->setText(why);
        return world().system<Interface>().noteRefusal(why);
    }
    awaitResult(&NetworkManager::SendFriendRequest);
    request(BackendRequest::event("friendRequest", {{"player_id", newPlayer}}), Overlay::Shown,
            [this, asked = newPlayer](const BackendAnswer& answer) {
                refusedRequest_ = answer.hasErrors() ? refusalText(answer) : "";
                if (answer.errorContains("DECLINED"))
                    declinedBy_[asked] = Time::unscaledTime() + answer.retryAfterSeconds.value_or(1);
                whatNetwork = resultOf(answer);
            });
}

void NetworkManager::SendFriendRequest(int result) {
    // A refusal may just have entered a wait in declinedBy_, which puts the button out.
    showRequestButton();
    if (result != kSuccess) {
        return FindPlayWindow->findDescendant("Status")->get<Text>()->setText(
            refusedRequest_.empty() ? term("친구요청실패...") : refusedRequest_);
    }
    showSearchStatus("친구요청성공!!");
    // Forgetting the player prevents a second request to the same one; the button is then worked
    // out again and goes dark.
    newPlayer.clear();
    showRequestButton();
    loadFriends([this](int loaded) { FriendInstanceMethod(loaded); });
}

void NetworkManager::AcceptFriend(int index) {
    // With 29 accepted friends the thirtieth still gets in; at 30 the tap does nothing.
    if (acceptedFriends(friendInfos) < kMostFriends) answerFriend("acceptFriendRequest", index);
}

void NetworkManager::DenideFriend(int index) {
    answerFriend("declineFriendRequest", index);
}

void NetworkManager::answerFriend(const char* eventKey, int index) {
    // The index was bound when the row was drawn, and the list may have been emptied or shortened
    // since.
    if (!friendInfos.hasIndex(index)) return;
    awaitResult(&NetworkManager::FreindAllCallback);
    request(BackendRequest::event(eventKey, {{"userId", friendInfos[index].Id}}), Overlay::Shown,
            [this](const BackendAnswer& answer) {
                // The flag carries this answer to its waiter, so the reload draws the rows by itself.
                if (!answer.hasErrors()) loadFriends([this](int result) { FriendInstanceMethod(result); });
                whatNetwork = resultOf(answer);
            });
}

// Only logs, as the rows are redrawn by the reload that answerFriend starts.
void NetworkManager::FreindAllCallback(int result) {
    Debug::Log(result == kSuccess ? "성공적인 처리" : "에러");
}

// The index must be valid, which the callers check first. The order matters for the text: a friend
// who is offline is reported as such even when there is no party either.
std::string NetworkManager::whyNoInvite(int index) const {
    const FriendInfo& entry = friendInfos[index];
    if (entry.online != "true") return term("Friends.Offline");
    // An empty party counts as none, loaded or not.
    const PartyManager& party = hub().partyClass->PartyManager;
    if (!party.Parting) return term("Friends.NoParty");
    // A party carries its leader's ID as PartyId, so a mismatch means that someone else leads it.
    if (party.PartyId != pushMessage->ID) return term("Friends.NotLeader");
    if (std::ranges::find(party.partyInfo, entry.Id, &PartyInfo::Id) != party.partyInfo.end())
        return term("Friends.InParty");
    return {};
}

void NetworkManager::PartiFriend(int index) {
    // The index check must stay on the left, because whyNoInvite reads the entry without checking.
    if (!friendInfos.hasIndex(index) || refuses(whyNoInvite(index))) return;
    Gamemanger& game = hub();
    game.toast("사용자에게 파티를 요청했습니다.");
    game.partyClass->PartyInvate(friendInfos[index].Id);
}

void NetworkManager::WhatareYouDoing(const std::string& id) {
    request(BackendRequest::event("GetMatchPlayer", {{"ID", id}}), Overlay::Shown, [](const BackendAnswer& answer) {
        Debug::Log(answer.hasErrors() ? "Error Saving Player Data..." : answer.scriptData.dump());
    });
}

}  // namespace hw
