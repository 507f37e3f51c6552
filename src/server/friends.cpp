#include "server/friends.hpp"

#include "platform/text/unicode.hpp"
#include "server/request.hpp"

// A friendship is a row on each side: "send" for the asker and "pending" for the asked, then "accepted" for both.
// While it is pending, the network that it was asked from is kept beside it (`friend_requests`).

namespace hw::server {
namespace {

/// Friends, and requests either way, are counted apart: a stranger's request takes no friend's place.
struct Bounds {
    int friends;
    int requests;                       ///< that one player has sent, and that wait for one player's answer
    int requestsPerNetwork;             ///< that wait for one player's answer, asked from one network
    std::int64_t declinedMilliseconds;  ///< how long a declined asker waits to ask the same player again
};

Bounds boundsOf(const Request& request) {
    const Settings::Friends& friends = request.context.settings.friends;
    return {friends.most, friends.mostRequests, friends.mostRequestsPerNetwork, friends.declinedWait.count()};
}

int countOf(Database& db, const std::string& account, const char* status) {
    return db.value("SELECT count(*) FROM friends WHERE account = ? AND status = ?", {account, status}).asInt();
}

void requireRoomForFriend(const Request& request, const std::string& account) {
    if (countOf(request.db, account, "accepted") >= boundsOf(request).friends) throw Refusal{"friends", "FULL"};
}

Json listFriends(Request& request) {
    Json list = Json::object();
    for (Json& entry :
         request.db.rows("SELECT coalesce(display_name, '') AS displayName, status, other AS Id "
                         "FROM friends JOIN accounts ON id = other WHERE account = ? ORDER BY friends.rowid",
                         {request.account()})) {
        // Whether a player is online, and so when it comes and goes, is for its friends to know, not for one who has
        // merely asked or been asked.
        const bool told =
            entry["status"] == Json("accepted") && request.context.presence.online(entry["Id"].asString());
        entry.set("online", told ? "true" : "false");
        list.set(std::to_string(list.size()), entry);
    }
    return Json::object({{"friendNum", list.size()}, {"friendsList", list}});
}

/// How long, in whole seconds, the asker still waits before asking `account` again; 0 if it need not.
std::int64_t secondsUntilAskedAgain(Request& request, const std::string& account) {
    const Json until = request.db.value("SELECT until FROM declined_friends WHERE account = ? AND asker = ?",
                                        {account, request.account()});
    const std::int64_t wait = until.isNull() ? 0 : until.asInt64() - request.context.now();
    return wait > 0 ? (wait + 999) / 1000 : 0;
}

/// A player found who has declined the finder says how long the finder waits, and one whom the finder is already
/// listed with (or the finder itself) says so, so that the game can tell it before the request is sent.
Json findPlayer(Request& request) {
    const Json id =
        request.db.value("SELECT id FROM accounts WHERE display_name = ?", {composed(request.text("displayName"))});
    if (id.isNull()) throw Refusal{"player", "UNKNOWN"};
    Json found = Json::object({{"Player", id}});
    const Json listed = request.db.value("SELECT status FROM friends WHERE account = ? AND other = ?",
                                         {request.account(), id.asString()});
    if (id.asString() == request.account()) {
        found.set("status", "self");
    } else if (listed.isString()) {
        found.set("status", listed);
    }
    if (const std::int64_t wait = secondsUntilAskedAgain(request, id.asString()); wait > 0)
        found.set("retryAfterSeconds", Json(wait));
    return found;
}

void addEntry(Database& db, const std::string& account, const std::string& other, const char* status) {
    if (db.run("INSERT OR IGNORE INTO friends VALUES (?, ?, ?)", {account, other, status}) == 0) {
        throw Refusal{"player", "ALREADY_LISTED"};
    }
}

/// A player whose requests are many refuses the newcomer, so that no stranger can push a waiting request out. Those
/// from one network are fewer still, so that a crowd of accounts on a handful of networks cannot fill the list and
/// keep a genuine friend out.
void requireRoomToBeAsked(Request& request, const std::string& account, const std::string& network) {
    if (countOf(request.db, account, "pending") >= boundsOf(request).requests) throw Refusal{"player", "FULL"};
    if (network.empty()) return;  // inside the game's own process
    const int fromNetwork = request.db
                                .value(
                                    "SELECT count(*) FROM friend_requests JOIN friends USING (account, other) "
                                    "WHERE account = ? AND network = ? AND status = 'pending'",
                                    {account, network})
                                .asInt();
    if (fromNetwork >= boundsOf(request).requestsPerNetwork) throw Refusal{"player", "FULL"};
}

/// The asker's network, kept with its request while the request waits.
std::string networkOf(const Request& request) {
    return request.session.address.empty() ? std::string() : request.session.network;
}

void forgetRequest(Database& db, const std::string& one, const std::string& other) {
    db.run("DELETE FROM friend_requests WHERE (account = ?1 AND other = ?2) OR (account = ?2 AND other = ?1)",
           {one, other});
}

/// A declined asker waits a while before asking the same player again.
void requireNotDeclined(Request& request, const std::string& account) {
    if (const std::int64_t wait = secondsUntilAskedAgain(request, account); wait > 0)
        throw Refusal{"player", "DECLINED", Json::object({{"retryAfterSeconds", wait}})};
}

Json askFriend(Request& request) {
    const std::string& other = request.text("player_id");
    if (other == request.account() || request.db.row("SELECT 1 FROM accounts WHERE id = ?", {other}).isNull()) {
        throw Refusal{"player", "UNKNOWN"};
    }
    requireRoomForFriend(request, request.account());
    if (countOf(request.db, request.account(), "send") >= boundsOf(request).requests) throw Refusal{"friends", "FULL"};
    requireNotDeclined(request, other);
    addEntry(request.db, request.account(), other, "send");
    const std::string network = networkOf(request);
    requireRoomToBeAsked(request, other, network);
    addEntry(request.db, other, request.account(), "pending");
    request.db.run("INSERT OR REPLACE INTO friend_requests VALUES (?, ?, ?)", {other, request.account(), network});
    request.context.tell(other, "friendRequestMessage", request.account());
    return {};
}

Json acceptFriend(Request& request) {
    const std::string& other = request.text("userId");
    requireRoomForFriend(request, request.account());
    requireRoomForFriend(request, other);
    const int changed = request.db.run(
        "UPDATE friends SET status = 'accepted' WHERE (account = ?1 AND other = ?2 AND status = 'pending') "
        "OR (account = ?2 AND other = ?1 AND status = 'send')",
        {request.account(), other});
    if (changed == 0) throw Refusal{"request", "UNKNOWN"};
    forgetRequest(request.db, request.account(), other);
    request.context.tell(other, "friendAcceptedMessage", request.account());
    return {};
}

/// Declines, withdraws or ends, whichever stands.
Json declineFriend(Request& request) {
    const std::string& other = request.text("userId");
    const Json status =
        request.db.value("SELECT status FROM friends WHERE account = ? AND other = ?", {request.account(), other});
    if (status == Json("pending")) {
        const std::int64_t now = request.context.now();
        request.db.run("DELETE FROM declined_friends WHERE until <= ?", {now});
        request.db.run("INSERT OR REPLACE INTO declined_friends VALUES (?, ?, ?)",
                       {request.account(), other, now + boundsOf(request).declinedMilliseconds});
    }
    const int changed =
        request.db.run("DELETE FROM friends WHERE (account = ?1 AND other = ?2) OR (account = ?2 AND other = ?1)",
                       {request.account(), other});
    forgetRequest(request.db, request.account(), other);
    // A request that its asker withdraws is no news to the one asked, and asking and withdrawing again and again
    // would toast it to her each time.
    if (changed > 0 && status != Json("send")) request.context.tell(other, "friendRequestDeclined", request.account());
    return {};
}

Json messageFriends(Request& request) {
    const std::string text = request.shown("Context");
    for (const std::string& other : friendsOf(request.db, request.account())) {
        request.context.tell(other, "friendMessage", request.account(), text);
    }
    return {};
}

}  // namespace

std::vector<std::string> friendsOf(Database& db, const std::string& account) {
    return db.texts("SELECT other FROM friends WHERE account = ? AND status = 'accepted'", {account});
}

void addFriendScripts(Scripts& scripts) {
    scripts.events["getPlayerFriends"] = listFriends;
    scripts.events["findPlayers"] = findPlayer;
    scripts.events["friendRequest"] = askFriend;
    scripts.events["acceptFriendRequest"] = acceptFriend;
    scripts.events["declineFriendRequest"] = declineFriend;
    scripts.events["FriendMessage"] = messageFriends;
}

}  // namespace hw::server
