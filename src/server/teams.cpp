#include "server/teams.hpp"

#include <algorithm>
#include <memory>

#include "server/friends.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

constexpr std::string_view kParty = "Party";
constexpr std::string_view kWorldPrefix = "WORLDTEAM";

bool wantsParty(const Request& request) {
    return request.text("type") == kParty;
}

/// World teams are found by id alone, because the client names their type in two ways.
Json requestedTeam(const Request& request) {
    Json team = request.db.row("SELECT * FROM teams WHERE id = ?", {request.text("id")});
    if (team.isNull() || (team["type"].asString() == kParty) != wantsParty(request)) throw Refusal{"team", "INVALID"};
    return team;
}

/// A world team is anybody's to join and ends with a member's link, so who is in it, and who made it, would tell a
/// stranger when a player comes and goes. Of a world team one sees only oneself and one's accepted friends, who are
/// told of that anyway; a party's members see one another.
Json shownTeam(Json team) {
    if (team["type"].asString() != kParty) team.erase("owner");
    return team;
}

Json withMembers(const Request& request, Json team) {
    const bool party = team["type"].asString() == kParty;
    const auto friends = party ? std::vector<std::string>() : friendsOf(request.db, request.account());
    const auto shown = [&](const std::string& member) {
        return party || member == request.account() || std::ranges::count(friends, member) > 0;
    };
    Json members = Json::array();
    for (const std::string& member : membersOf(request.db, team["id"].asString())) {
        if (!shown(member)) continue;
        members.push(Json::object({{"id", member},
                                   {"displayName", request.context.displayName(member)},
                                   {"online", request.context.presence.online(member)}}));
    }
    team.set("members", std::move(members));
    return shownTeam(std::move(team));
}

Json answerWith(Json::Array teams) {
    return Json::object({{"teams", Json::array(std::move(teams))}});
}

/// A player is in one party and one world team at most.
void makeRoomToJoin(const Request& request) {
    if (!wantsParty(request)) return leaveWorldTeams(request.db, request.account());
    if (!partyOf(request.db, request.account()).empty()) throw Refusal{"team", "ALREADY_IN_A_PARTY"};
}

Json enter(const Request& request) {
    request.db.run("INSERT INTO members VALUES (?, ?)", {request.text("id"), request.account()});
    return answerWith({withMembers(request, requestedTeam(request))});
}

/// Anybody may join an open party, as anybody may join a world team.
bool wantsOpen(const Request& request) {
    const Json& open = request.attributes["open"];
    if (!open.isNull() && !open.isBool()) throw Refusal{"open", "MALFORMED"};
    return open.asBool() && wantsParty(request);
}

bool isOpen(const Request& request, const std::string& team) {
    return !request.db.value("SELECT 1 FROM open_teams WHERE team = ?", {team}).isNull();
}

Json createTeam(Request& request) {
    const std::string& id = request.name("id");
    if (wantsParty(request) ? id != request.account() : !id.starts_with(kWorldPrefix)) throw Refusal{"id", "MALFORMED"};
    const bool open = wantsOpen(request);
    makeRoomToJoin(request);
    const int made = request.db.run("INSERT OR IGNORE INTO teams VALUES (?, ?, ?, ?)",
                                    {id, request.name("name"), request.name("type"), request.account()});
    if (made == 0) throw Refusal{"team", "ALREADY_EXISTS"};
    if (open) request.db.run("INSERT INTO open_teams VALUES (?)", {id});
    return enter(request);
}

Json joinTeam(Request& request) {
    const std::string id = requestedTeam(request)["id"].asString();
    const auto members = membersOf(request.db, id);
    const Settings& settings = request.context.settings;
    const int limit = wantsParty(request) ? settings.partySize : settings.worldTeamSize;
    if (std::ranges::count(members, request.account()) > 0) throw Refusal{"team", "ALREADY_JOINED"};
    if (wantsParty(request) && !isOpen(request, id) && !withdrawInvitation(request.db, id, request.account())) {
        throw Refusal{"team", "NOT_INVITED"};
    }
    if (std::ssize(members) >= limit) throw Refusal{"team", "MAX_MEMBERS_REACHED"};
    makeRoomToJoin(request);
    return enter(request);
}

/// Told by the server, as those who leave are in the party no more when they could tell it.
void tellOfChange(Request& request, const std::vector<std::string>& members) {
    for (const std::string& member : members) {
        if (member != request.account()) request.context.tell(member, "PartyReset", request.account());
    }
}

Json leaveTeam(Request& request) {
    if (!wantsParty(request)) {
        // Always succeeds: a lost connection may have ended the membership without the client knowing.
        leaveWorldTeams(request.db, request.account());
        return {};
    }
    const Json team = requestedTeam(request);
    if (team["owner"].asString() == request.account()) throw Refusal{"team", "OWNER_MUST_DROP"};
    if (request.db.run("DELETE FROM members WHERE team = ? AND account = ?", {team["id"], request.account()}) == 0) {
        throw Refusal{"team", "NOT_MEMBER"};
    }
    tellOfChange(request, membersOf(request.db, team["id"].asString()));
    return {};
}

Json dropTeam(Request& request) {
    const Json team = requestedTeam(request);
    if (!wantsParty(request) || team["owner"].asString() != request.account()) throw Refusal{"team", "NOT_OWNER"};
    tellOfChange(request, membersOf(request.db, team["id"].asString()));
    request.db.run("DELETE FROM teams WHERE id = ?", {team["id"]});
    return {};
}

Json myTeams(Request& request) {
    Json::Array teams =
        request.db.rows("SELECT teams.* FROM teams JOIN members ON team = id WHERE account = ? AND type = ?",
                        {request.account(), request.text("type")});
    for (Json& team : teams) team = withMembers(request, team);
    return answerWith(std::move(teams));
}

/// A party's id lets one ask to join it and to hunt with it, so only its members and invitees learn it,
/// unless it is open.
Json listTeams(Request& request) {
    if (!wantsParty(request)) {
        Json::Array teams =
            request.db.rows("SELECT * FROM teams WHERE type = ? ORDER BY rowid LIMIT 50", {request.text("type")});
        for (Json& team : teams) team = shownTeam(std::move(team));
        return answerWith(std::move(teams));
    }
    return answerWith(
        request.db.rows("SELECT * FROM teams WHERE type = ? AND (id IN (SELECT team FROM open_teams) "
                        "OR id IN (SELECT team FROM members WHERE account = ?)) ORDER BY rowid LIMIT 50",
                        {kParty, request.account()}));
}

/// A world team's line goes to up to a hundred members, so the admission table holds a chatter to its allowance, and
/// the team as a whole to its own: forty members who each chat within theirs would still bury a member's screen.
Json teamChat(Request& request) {
    const Json team = requestedTeam(request);
    const auto members = membersOf(request.db, team["id"].asString());
    if (std::ranges::count(members, request.account()) == 0) throw Refusal{"team", "NOT_MEMBER"};
    request.context.admission.spendForTeam("teamChat", team["id"].asString(), request.context.now());
    const Json::Members line{{"teamId", team["id"]},
                             {"teamType", team["type"]},
                             {"senderId", request.account()},
                             {"senderName", request.context.displayName(request.account())},
                             {"text", request.shown("text")}};
    // The sender hears its own line as an answer; the others may miss one while they fall far behind.
    for (const std::string& member : members) {
        request.context.presence.push(member, "teamChat", line,
                                      {member == request.account() ? Sending::Cause::Reader : Sending::Cause::Passing});
    }
    return {};
}

}  // namespace

std::string partyOf(Database& db, const std::string& account) {
    return db.value("SELECT id FROM teams JOIN members ON team = id WHERE account = ? AND type = ?", {account, kParty})
        .asString();
}

std::vector<std::string> membersOf(Database& db, const std::string& team) {
    return db.texts("SELECT account FROM members WHERE team = ? ORDER BY rowid", {team});
}

void invite(Database& db, const std::string& party, const std::string& account) {
    db.run("INSERT OR IGNORE INTO invitations VALUES (?, ?)", {party, account});
}

bool withdrawInvitation(Database& db, const std::string& party, const std::string& account) {
    return db.run("DELETE FROM invitations WHERE team = ? AND account = ?", {party, account}) > 0;
}

void leaveWorldTeams(Database& db, const std::string& account) {
    for (const std::string& team : db.texts(
             "SELECT id FROM teams JOIN members ON team = id WHERE account = ? AND type <> ?", {account, kParty})) {
        db.run("DELETE FROM members WHERE team = ? AND account = ?", {team, account});
        if (membersOf(db, team).empty()) db.run("DELETE FROM teams WHERE id = ?", {team});
    }
}

void dropWorldTeams(Database& db) {
    db.run("DELETE FROM teams WHERE type <> ?", {kParty});
}

void addTeamScripts(Scripts& scripts) {
    scripts.requests["createTeam"] = createTeam;
    scripts.requests["joinTeam"] = joinTeam;
    scripts.requests["leaveTeam"] = leaveTeam;
    scripts.requests["dropTeam"] = dropTeam;
    scripts.requests["myTeams"] = myTeams;
    scripts.requests["listTeams"] = listTeams;
    scripts.requests["teamChat"] = teamChat;
}

}  // namespace hw::server
