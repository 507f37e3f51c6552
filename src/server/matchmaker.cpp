#include "server/matchmaker.hpp"

#include <algorithm>

#include "platform/net/relay_ops.hpp"
#include "platform/text/unicode.hpp"
#include "server/accounts.hpp"
#include "server/friends.hpp"
#include "server/request.hpp"
#include "server/teams.hpp"

namespace hw::server {
namespace {

constexpr std::size_t kLongestGroup = 64;
constexpr std::size_t kLongestRoomName = 64;

/// In the order of `MatchKind`.
constexpr std::string_view kShortCodes[] = {match_code::kHunt, match_code::kDuel, match_code::kTown,
                                            match_code::kScramble, match_code::kPrototype};

MatchKind kindOf(const Request& request) {
    const auto found = std::ranges::find(kShortCodes, request.text("shortCode"));
    if (found == std::end(kShortCodes)) throw Refusal{"shortCode", "UNKNOWN"};
    return static_cast<MatchKind>(found - kShortCodes);
}

/// A room shows what its first player publishes of itself, and no more: the list tells nobody else who plays. That is
/// its own kingdom's name, as the game sends, or a name held to the rules of a kingdom's that looks like no other
/// kingdom's: a room named after a player would lure that player's friends.
std::string roomNameOf(const Request& request) {
    const Json& name = request.attributes["participantData"]["RoomName"];
    if (!name.isString() || name.asString().size() > kLongestRoomName || !isValidUtf8(name.asString())) return {};
    std::string shown = composed(name.asString());
    if (!shown.empty() && shown == request.context.displayName(request.account())) return shown;
    const std::optional<std::string> skeleton = isUsableName(shown) ? lookAlikeSkeleton(shown) : std::nullopt;
    if (!skeleton || displayNameTaken(request.db, *skeleton, request.account())) return {};
    return shown;
}

/// A group that is a team's id is for that team alone, and so is an account's id, which is the id of the party
/// that the account may yet lead: nobody waits there for a party to come.

std::string groupOf(const Request& request) {
    const Json& teamId = request.attributes["participantData"]["TeamId"];
    const std::string group = teamId.isString() ? teamId.asString() : request.text("group", kLongestGroup);
    const auto members = membersOf(request.db, group);
    const bool namesAccount = !request.db.value("SELECT 1 FROM accounts WHERE id = ?", {group}).isNull();
    if ((namesAccount || !members.empty()) && std::ranges::count(members, request.account()) == 0) {
        throw Refusal{"group", "NOT_MEMBER"};
    }
    return group;
}

/// Each seat's peer id and kingdom's name. An account's id lets a stranger find its player anywhere, so it is told
/// only where the game uses it: the receiver's own, which tells it which seat it has, and in a duel the opponent's,
/// whose hero it fetches at once. Elsewhere the roster names the accounts of those who have come and said hello.
Json participantsOf(const Match& match, const std::string& receiver) {
    Json list = Json::array();
    for (const Seat& seat : match.seats()) {
        Json entry = Json::object({{"displayName", seat.displayName}, {"peerId", seat.peer}});
        if (match.kind == MatchKind::Duel || seat.account == receiver) entry.set("id", seat.account);
        list.push(std::move(entry));
    }
    return list;
}

}  // namespace

void Matchmaker::addScripts(Scripts& scripts) {
    scripts.requests["findMatch"] = std::bind_front(&Matchmaker::findMatch, this);
    scripts.requests["cancelMatch"] = std::bind_front(&Matchmaker::cancel, this);
    scripts.requests["listMatches"] = std::bind_front(&Matchmaker::listMatches, this);
    scripts.requests["joinMatch"] = std::bind_front(&Matchmaker::joinMatch, this);
    scripts.events["GetMatchPlayer"] = std::bind_front(&Matchmaker::describeMatchOf, this);
    // The seats already say who is where.
    scripts.events["SetMatchPlayer"] = [](Request&) { return Json(); };
}

Json Matchmaker::findMatch(Request& request) {
    const MatchKind kind = kindOf(request);
    const std::string group = groupOf(request);
    const auto inGroup = [&](const Match& match) { return match.kind == kind && match.group == group; };
    const auto open = [&](const Match& match) { return inGroup(match) && hasRoom(match); };
    // A town channel is one match; on this word the client tries the next channel.
    if (kind == MatchKind::Town && std::ranges::any_of(matches_, inGroup) && std::ranges::none_of(matches_, open)) {
        throw Refusal{"match", "NOT_FOUND"};
    }

    withdraw(request.account());
    if (kind == MatchKind::Duel) {
        queueForDuel(request.session);
    } else {
        const auto running = std::ranges::find_if(matches_, open);
        seatIn(running == matches_.end() ? nullptr : &*running, kind, group, request.account(), roomNameOf(request));
    }
    return {};
}

void Matchmaker::queueForDuel(const Session& session) {
    const std::string& account = session.account;
    standing_[account] = MatchKind::Duel;
    const Session* waiting = context_.presence.find(waitingDuellist_);
    if (!waiting || waiting->remote != waitingLink_.lock()) {
        waitingDuellist_ = account;
        waitingLink_ = session.remote;
        return;
    }
    Match& duel = matches_.emplace_back(context_, MatchKind::Duel, "");
    duel.addSeat(std::exchange(waitingDuellist_, {}));
    duel.addSeat(account);
    for (const Seat& seat : duel.seats()) sendMatchFound(duel, seat, account);
}

/// Without a match, in a new one. Only the newcomer is told, as every message opens a connection.
void Matchmaker::seatIn(Match* match, MatchKind kind, const std::string& group, const std::string& account,
                        const std::string& roomName) {
    if (!match) {
        match = &matches_.emplace_back(context_, kind, group);
        match->name = roomName;
    }
    standing_[account] = kind;
    sendMatchFound(*match, match->addSeat(account), account);
}

void Matchmaker::sendMatchFound(Match& match, const Seat& seat, const std::string& asker) {
    match.named(seat.peer);
    context_.presence.push(seat.account, "matchFound",
                           {{"host", context_.address.host},
                            {"port", context_.address.port},
                            {"accessToken", seat.token},
                            {"matchId", match.id},
                            {"participants", participantsOf(match, seat.account)}},
                           seat.account == asker ? Sending{} : Sending{Sending::Cause::Lasting, "matchFound"});
}

Json Matchmaker::cancel(Request& request) {
    const auto standing = standing_.find(request.account());
    if (standing == standing_.end() || standing->second != kindOf(request)) throw Refusal{"match", "NOTHING_TO_CANCEL"};
    standing_.erase(standing);
    // Once both have accepted, only closing the relay link ends a duel.
    if (const Place place = placeOf(request.account()); !place.match || !place.match->duelBegun()) {
        withdraw(request.account());
    }
    return {};
}

Json Matchmaker::listMatches(Request& request) {
    const MatchKind kind = kindOf(request);
    const std::string group = groupOf(request);
    const int most = std::min(request.integer("maximum"), context_.limits.matchesListed);
    Json list = Json::array();
    for (const Match& match : matches_) {
        if (match.kind != kind || match.group != group || !hasRoom(match) || list.size() >= most) continue;
        // Only how many: who is in a hunt or a town is for its seats to know.
        list.push(Json::object({{"id", match.id}, {"name", match.name}, {"seats", std::ssize(match.seats())}}));
    }
    return Json::object({{"matches", list}});
}

Json Matchmaker::joinMatch(Request& request) {
    const MatchKind kind = kindOf(request);
    const std::string group = groupOf(request);
    const auto lookUp = [&]() -> Match* {
        const auto found = std::ranges::find(matches_, request.text("matchId"), &Match::id);
        return found != matches_.end() && found->kind == kind && found->group == group ? &*found : nullptr;
    };
    if (!lookUp() || !hasRoom(*lookUp())) throw Refusal{"match", "UNAVAILABLE"};
    withdraw(request.account());
    // Looked up again: the match is gone if the player was alone in it.
    seatIn(lookUp(), kind, group, request.account());
    return {};
}

/// Where a player is tells a stranger when to find it alone, so only its friends and its party may ask.
Json Matchmaker::describeMatchOf(Request& request) {
    const std::string& other = request.text("ID");
    const std::string party = partyOf(request.db, request.account());
    const bool close = other == request.account() ||
                       std::ranges::count(friendsOf(request.db, request.account()), other) > 0 ||
                       (!party.empty() && std::ranges::count(membersOf(request.db, party), other) > 0);
    if (!close) throw Refusal{"player", "NOT_FRIEND"};
    const Place place = placeOf(other);
    return Json::object({{"WhatMatch", place.match ? kShortCodes[static_cast<int>(place.match->kind)] : ""}});
}

bool Matchmaker::hasRoom(const Match& match) const {
    if (match.kind == MatchKind::Duel || match.huntWon()) return false;
    return std::ssize(match.seats()) < context_.settings.matchSize;
}

Matchmaker::Place Matchmaker::find(const std::function<bool(const Seat&)>& test) {
    for (Match& match : matches_) {
        const auto seat = std::ranges::find_if(match.seats(), test);
        if (seat != match.seats().end()) return {&match, seat->peer};
    }
    return {};
}

bool Matchmaker::isSeated(const std::string& account) const {
    return std::ranges::any_of(matches_, [&](const Match& match) {
        return std::ranges::any_of(match.seats(),
                                   [&](const Seat& seat) { return seat.account == account && seat.remote; });
    });
}

Matchmaker::Place Matchmaker::placeOf(const std::string& account) {
    return find([&](const Seat& seat) { return seat.account == account; });
}

void Matchmaker::withdraw(const std::string& account) {
    if (waitingDuellist_ == account) waitingDuellist_.clear();
    if (const Place place = placeOf(account); place.match) leave(place);
}

/// The seat's link ends with it, so that an account holds one relay link at most.
void Matchmaker::leave(Place place) {
    const RemotePtr remote = std::ranges::find(place.match->seats(), place.peer, &Seat::peer)->remote;
    place.match->removeSeat(place.peer);
    matches_.remove_if([](const Match& match) { return match.seats().empty(); });
    if (!remote) return;
    connected_.erase(remote.get());
    context_.outbox.close(remote);
}

bool Matchmaker::connect(const RemotePtr& remote, const std::string& token) {
    const Place place = find([&](const Seat& seat) { return !seat.remote && seat.token == token; });
    if (!place.match) return false;
    connected_[remote.get()] = place;
    const std::size_t mark = context_.outbox.mark();
    place.match->connect(place.peer, remote, context_.now());
    charge(place, mark);
    return true;
}

bool Matchmaker::relay(const RemotePtr& remote, const std::string& message) {
    auto decoded = RelayMessage::decode(message);
    if (!decoded || decoded->signal != RelaySignal::Packet) return false;
    if (const auto found = connected_.find(remote.get()); found != connected_.end()) {
        found->second.match->receive(found->second.peer, std::move(decoded->packet));
    }
    return true;
}

void Matchmaker::disconnect(const RemotePtr& remote) {
    if (const auto found = connected_.find(remote.get()); found != connected_.end()) leaveCharged(found->second);
}

void Matchmaker::releaseUnclaimedSeats() {
    const std::int64_t now = context_.now();
    const std::int64_t toGreet = context_.settings.toGreet.count();
    // A link that says nothing would hold a seat, and a slot among the links, for as long as it liked.
    const auto unclaimed = [&](const Seat& seat) {
        return seat.remote ? !seat.greeted && seat.connectedAt + toGreet <= now
                           : seat.matchedAt + context_.limits.millisecondsToClaimASeat < now;
    };
    for (Place place = find(unclaimed); place.match; place = find(unclaimed)) leaveCharged(place);
}

void Matchmaker::countHeldKills() {
    for (Match& match : matches_) {
        if (match.kind == MatchKind::Hunt) match.countHeldKills();
    }
}

/// Its requests pay for themselves; leaving by the relay link, or by keeping away from it, is paid for here.
void Matchmaker::leaveCharged(Place place) {
    const std::size_t mark = context_.outbox.mark();
    const std::string account = std::ranges::find(place.match->seats(), place.peer, &Seat::peer)->account;
    leave(place);
    charge(account, mark);
}

void Matchmaker::charge(Place place, std::size_t since) {
    charge(std::ranges::find(place.match->seats(), place.peer, &Seat::peer)->account, since);
}

/// An account gone offline, whose seat is given up, pays as well.
void Matchmaker::charge(const std::string& account, std::size_t since) {
    const int told = context_.outbox.toOthersSince(since);
    if (told == 0) return;
    if (const Session* session = context_.presence.find(account)) {
        context_.admission.charge(*session, kPushesToOthers, told, context_.now());
    } else {
        context_.admission.chargeAccount(account, kPushesToOthers, told, context_.now());
    }
}

}  // namespace hw::server
