/*
 * Builds the JSON requests that go to the backend and turns its parsed messages back into plain
 * structs. Each request starts in `make`, which pairs a kind with an object body; `BackendSession`
 * later adds the id and writes the text that goes on the wire. On the way back the session parses
 * a message and hands it to one of the two `read` functions. Nothing here keeps state or touches
 * the link. The key strings are the wire format, so they can change only together with the other
 * end.
 */
#include "platform/net/backend_messages.hpp"

namespace hw {
namespace {

// Fills `kind` and `body` by position and leaves `durable` at its default of false, so a request
// is dropped with a lost link unless its maker sets the flag afterwards.
BackendRequest make(std::string kind, Json::Members body) {
    return {std::move(kind), Json::object(std::move(body))};
}

// The braces fill `Team` by position, so the reads must keep the order of its fields; the wire's
// "owner" lands in `ownerId`.
Team readTeam(const Json& json) {
    Team team{json["id"].asString(), json["name"].asString(), json["type"].asString(), json["owner"].asString()};
    // Appending keeps the order of the array, which is what makes `members` stand in the order of
    // joining.
    for (const Json& member : json["members"].items()) {
        team.members.push_back({member["id"].asString(), member["displayName"].asString(), member["online"].asBool()});
    }
    return team;
}

// Keeps the order of the list; an empty list gives an empty vector.
std::vector<MatchParticipant> readParticipants(const Json& list) {
    std::vector<MatchParticipant> participants;
    for (const Json& json : list.items()) {
        participants.push_back({json["id"].asString(), json["displayName"].asString(), json["peerId"].asInt()});
    }
    return participants;
}

}  // namespace

BackendRequest BackendRequest::registration(std::string userName, std::string password, std::string displayName) {
    // A display name that the caller leaves out is still sent, as an empty string.
    return make("register", {{"userName", userName}, {"password", password}, {"displayName", displayName}});
}

BackendRequest BackendRequest::authentication(std::string userName, std::string password) {
    return make("authenticate", {{"userName", userName}, {"password", password}});
}

BackendRequest BackendRequest::changeAccount(std::string newUserName, std::string oldPassword,
                                             std::string newPassword) {
    // The new password travels under "password", the same key as in a registration; only the old
    // one has a key of its own.
    return make("changeAccount", {{"userName", newUserName}, {"oldPassword", oldPassword}, {"password", newPassword}});
}

BackendRequest BackendRequest::pushRegistration(std::string deviceOs, std::string pushId) {
    return make("registerPush", {{"deviceOs", deviceOs}, {"pushId", pushId}});
}

BackendRequest BackendRequest::event(std::string key, Json::Members attributes) {
    // The attributes get an object of their own, so an attribute that is itself called "key"
    // cannot collide with the event's key.
    return make("event", {{"key", key}, {"attributes", Json::object(std::move(attributes))}});
}

// The flag is not part of the body. `BackendSession` reads it when a link is lost: it keeps this
// request and sends the same text with the same id over the next link, while other requests are
// answered with an error. The server may therefore receive one such event twice, if the link broke
// after the event arrived but before the answer did.
BackendRequest BackendRequest::durableEvent(std::string key, Json::Members attributes) {
    BackendRequest request = event(std::move(key), std::move(attributes));
    request.durable = true;
    return request;
}

BackendRequest BackendRequest::createTeam(std::string id, std::string name, std::string type, bool open) {
    BackendRequest request = make("createTeam", {{"id", id}, {"name", name}, {"type", type}});
    // The key is there only when it is true; a closed team sends just its id, name and type.
    if (open) request.body.set("open", true);
    return request;
}

BackendRequest BackendRequest::joinTeam(std::string id, std::string type) {
    return make("joinTeam", {{"id", id}, {"type", type}});
}

BackendRequest BackendRequest::leaveTeam(std::string id, std::string type) {
    return make("leaveTeam", {{"id", id}, {"type", type}});
}

BackendRequest BackendRequest::dropTeam(std::string id, std::string type) {
    return make("dropTeam", {{"id", id}, {"type", type}});
}

BackendRequest BackendRequest::myTeams(std::string type) {
    return make("myTeams", {{"type", type}});
}

BackendRequest BackendRequest::listTeams(std::string type) {
    return make("listTeams", {{"type", type}});
}

BackendRequest BackendRequest::teamChat(std::string id, std::string type, std::string text) {
    return make("teamChat", {{"id", id}, {"type", type}, {"text", text}});
}

// The handler given to `send` gets only the answer to this request. The match itself comes later
// as a push and reaches `onMatchFound`.
BackendRequest BackendRequest::matchmaking(std::string shortCode, std::string group, int skill,
                                           Json::Members participantData) {
    return make("findMatch", {{"shortCode", shortCode},
                              {"group", group},
                              {"skill", skill},
                              {"participantData", Json::object(std::move(participantData))}});
}

BackendRequest BackendRequest::cancelMatchmaking(std::string shortCode, std::string group) {
    return make("cancelMatch", {{"shortCode", shortCode}, {"group", group}});
}

BackendRequest BackendRequest::findPendingMatches(std::string shortCode, std::string group, int maximum) {
    return make("listMatches", {{"shortCode", shortCode}, {"group", group}, {"maximum", maximum}});
}

BackendRequest BackendRequest::joinPendingMatch(std::string shortCode, std::string group, std::string matchId) {
    return make("joinMatch", {{"shortCode", shortCode}, {"group", group}, {"matchId", matchId}});
}

// Takes the whole message rather than its body, because "errors" stands beside "body" and not in
// it.
BackendAnswer BackendAnswer::read(const Json& message) {
    const Json& body = message["body"];
    BackendAnswer answer{message["errors"], body["scriptData"], body["userId"].asString()};
    // Asking first keeps an absent key apart from a false or zero one: {"newPlayer": false} gives
    // false, while a body without the key leaves the optional empty. The same holds for the pause
    // below.
    if (body.has("newPlayer")) answer.newPlayer = body["newPlayer"].asBool();
    if (body.has("retryAfterSeconds")) answer.retryAfterSeconds = body["retryAfterSeconds"].asInt();
    for (const Json& team : body["teams"].items()) answer.teams.push_back(readTeam(team));
    for (const Json& match : body["matches"].items()) {
        answer.pendingMatches.push_back({match["id"].asString(), match["seats"].asInt(), match["name"].asString()});
    }
    return answer;
}

// Takes the body of the push, not the whole message as `BackendAnswer::read` does; `receivePush`
// has already unwrapped it.
MatchFoundMessage MatchFoundMessage::read(const Json& message) {
    return {message["host"].asString(), message["port"].asInt(), message["accessToken"].asString(),
            message["matchId"].asString(), readParticipants(message["participants"])};
}

}  // namespace hw
