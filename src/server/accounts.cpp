#include "server/accounts.hpp"

#include <fmt/format.h>

#include "server/character.hpp"
#include "server/friends.hpp"
#include "server/request.hpp"
#include "server/secrets.hpp"
#include "server/teams.hpp"

namespace hw::server {
namespace {

constexpr std::size_t kLongestCredential = 256;
constexpr int kUserIdBytes = 12;
constexpr int kTokenBytes = 32;

const std::string& credential(const Request& request, std::string_view name) {
    const std::string& text = request.text(name, kLongestCredential);
    if (text.empty()) throw Refusal{std::string(name), "REQUIRED"};
    return text;
}

Json accountNamed(Database& db, const std::string& userName) {
    return db.row("SELECT id, password_hash FROM accounts WHERE user_name = ?", {userName});
}

bool displayNameTaken(Database& db, const Json& name, const std::string& asker) {
    return !db.row("SELECT 1 FROM accounts WHERE display_name = ? AND id <> ?", {name, asker}).isNull();
}

/// A token resumes its session for this long after that session was last online.
std::int64_t tokenLifetime(const Context& context) {
    return context.settings["tokenHours"].asInt64() * 60 * 60 * 1000;
}

/// Gives the account a new login token, which voids every other, and notes that it is online.
std::string issueToken(Context& context, const std::string& account, std::int64_t now) {
    const std::string token = randomHex(kTokenBytes);
    context.db.run("UPDATE accounts SET token_hash = ?, token_expiry = ?, last_seen = ? WHERE id = ?",
                   {sha256Hex(token), now + tokenLifetime(context), now, account});
    return token;
}

bool resetDue(Context& context, const std::string& account) {
    return context.db.value("SELECT reset_day FROM accounts WHERE id = ?", {account}).asInt64(-1) < context.today();
}

void announce(Context& context, const std::string& account, std::string_view toFriends, std::string_view toParty) {
    for (const std::string& other : friendsOf(context.db, account)) context.tell(other, toFriends, account);
    for (const std::string& other : membersOf(context.db, partyOf(context.db, account))) {
        if (other != account) context.tell(other, toParty, account);
    }
}

void tellTerminated(Context& context, const Session& session) {
    context.presence.push(session, "sessionTerminated", {{"authToken", "0"}});
}

/// Gives the account to this session. An older one is ended; unless it is this very login, it is told to quit.
void logIn(Context& context, Session& session, const std::string& account, bool resumed) {
    if (session.account == account) return;
    logOut(context, session);
    if (Session* older = context.presence.find(account)) {
        leaveWorldTeams(context.db, account);
        if (!resumed) tellTerminated(context, *older);
        context.outbox.close(older->remote);
        older->account.clear();
        older->ended = true;
    } else {
        announce(context, account, "friendOnlineMessage", "OnlineOn");
    }
    session.account = account;
    context.presence.add(session);
}

Json registerAccount(Request& request) {
    const std::string userName = credential(request, "userName");
    const Json displayName = request.text("displayName").empty() ? Json() : Json(request.name("displayName"));
    const auto requireFree = [userName, displayName](Database& db) {
        if (!accountNamed(db, userName).isNull())
            throw Refusal{"USERNAME", "TAKEN", Json::object({{"newPlayer", false}})};
        if (displayNameTaken(db, displayName, "")) throw Refusal{"displayName", "IN_USE"};
    };
    requireFree(request.db);

    request.slowWork =
        std::bind_front(hashPassword, credential(request, "password"), request.context.options.passwordCost);
    request.finish = [=](Request& later, const std::string& hash) {
        requireFree(later.db);
        const std::string id = randomHex(kUserIdBytes);
        later.db.run("INSERT INTO accounts (id, user_name, password_hash, display_name) VALUES (?, ?, ?, ?)",
                     {id, userName, hash, displayName});
        return Json::object({{"userId", id}, {"newPlayer", true}});
    };
    return {};
}

Json welcome(Request& request, const std::string& account) {
    Context& context = request.context;
    const std::int64_t now = context.now();
    const std::int64_t lastSeen =
        request.db.value("SELECT last_seen FROM accounts WHERE id = ?", {account}).asInt64(now);
    const std::int64_t secondsAway =
        context.presence.online(account) ? 0 : std::max<std::int64_t>(now - lastSeen, 0) / 1000;
    const Json& hours = context.settings["eventHours"];
    const Json scriptData = Json::object({
        {"currentTime", now},
        {"lastLogin", secondsAway},
        {"INIT", resetDue(context, account) ? 0 : 1},
        {"Location", fmt::format("{}/{}", hours["gold"].asInt(), hours["experience"].asInt())},
        {"DisplayName", context.displayName(account)},
    });

    const std::string token = issueToken(context, account, now);
    logIn(context, request.session, account, false);
    return Json::object({{"userId", account}, {"token", token}, {"scriptData", scriptData}});
}

/// Refuses a password check while its address or account name is paused after too many failures.
void requirePatience(const Request& request, const std::string& userName) {
    const LoginGuard& logins = request.context.logins;
    if (!logins.watches(request.session.address, userName)) return;
    const std::int64_t wait = logins.wait(request.session.address, userName, request.context.now());
    if (wait > 0) {
        throw Refusal{"authentication", "TOO_MANY_ATTEMPTS",
                      Json::object({{"retryAfterSeconds", (wait + 999) / 1000}})};
    }
}

/// Notes the outcome of a password check, and refuses it if it failed.
void judge(Request& request, const std::string& userName, bool matched) {
    LoginGuard& logins = request.context.logins;
    if (matched) return logins.succeeded(request.session.address, userName);
    logins.failed(request.session.address, userName, request.context.now());
    throw Refusal{"DETAILS", "UNRECOGNISED"};
}

Json authenticate(Request& request) {
    const std::string userName = credential(request, "userName");
    requirePatience(request, userName);
    const Json stored = accountNamed(request.db, userName);
    request.slowWork = [password = credential(request, "password"), hash = stored["password_hash"].asString()] {
        return passwordMatches(password, hash) ? hash : "";
    };
    request.finish = [userName](Request& later, const std::string& matched) {
        const Json account = accountNamed(later.db, userName);
        judge(later, userName, !matched.empty() && matched == account["password_hash"].asString());
        return welcome(later, account["id"].asString());
    };
    return {};
}

/// Picks a login up again after a lost connection. Its token is void once the account has logged in anew or
/// changed its password, and once it has expired.
Json resume(Request& request) {
    Context& context = request.context;
    const Json account = request.db.value("SELECT id FROM accounts WHERE token_hash = ? AND token_expiry > ?",
                                          {sha256Hex(request.text("token")), context.now()});
    if (account.isNull()) {
        tellTerminated(context, request.session);
        return {};
    }
    logIn(context, request.session, account.asString(), true);
    if (resetDue(context, request.account())) context.presence.pushScript(request.account(), "InitMessage");
    return {};
}

Json changeAccount(Request& request) {
    const std::string oldUserName =
        request.db.value("SELECT user_name FROM accounts WHERE id = ?", {request.account()}).asString();
    requirePatience(request, oldUserName);
    const Json stored = request.db.value("SELECT password_hash FROM accounts WHERE id = ?", {request.account()});
    request.slowWork = [stored, old = credential(request, "oldPassword"), password = credential(request, "password"),
                        cost = request.context.options.passwordCost] {
        return passwordMatches(old, stored.asString()) ? hashPassword(password, cost) : "";
    };
    request.finish = [oldUserName, userName = credential(request, "userName")](Request& later,
                                                                               const std::string& hash) {
        judge(later, oldUserName, !hash.empty());
        const Json holder = accountNamed(later.db, userName);
        if (!holder.isNull() && holder["id"].asString() != later.account()) throw Refusal{"USERNAME", "TAKEN"};
        later.db.run("UPDATE accounts SET user_name = ?, password_hash = ? WHERE id = ?",
                     {userName, hash, later.account()});
        // A copy of the old token must not outlive the old password. The client takes the new one from the answer.
        return Json::object(
            {{"userId", later.account()}, {"token", issueToken(later.context, later.account(), later.context.now())}});
    };
    return {};
}

Json changeDisplayName(Request& request) {
    const std::string& name = request.name("SetDisplayName");
    if (displayNameTaken(request.db, name, request.account())) return Json::object({{"Result", "InUse"}});
    request.db.run("UPDATE accounts SET display_name = ? WHERE id = ?", {name, request.account()});
    return Json::object({{"Result", "Succes"}});
}

Json startNewDay(Request& request) {
    if (!resetDue(request.context, request.account())) return {};
    request.db.run("UPDATE accounts SET reset_day = ? WHERE id = ?", {request.context.today(), request.account()});
    for (Character& character : Character::allOf(request.db, request.account())) character.startNewDay();
    return {};
}

}  // namespace

/// The token of an online session stays good for as long as it is online, and for the token's lifetime after.
void noteSeen(Context& context, const std::string& account) {
    context.db.run("UPDATE accounts SET last_seen = ?1, token_expiry = ?1 + ?2 WHERE id = ?3",
                   {context.now(), tokenLifetime(context), account});
}

void logOut(Context& context, Session& session) {
    const std::string account = std::exchange(session.account, {});
    if (account.empty()) return;
    context.presence.remove(account);
    noteSeen(context, account);
    leaveWorldTeams(context.db, account);
    announce(context, account, "friendDisconnectMessage", "OnlineOff");
}

void addAccountScripts(Scripts& scripts) {
    scripts.beforeLogin["register"] = registerAccount;
    scripts.beforeLogin["authenticate"] = authenticate;
    scripts.beforeLogin["resume"] = resume;
    // A client's question whether the server is still there; the answer itself is the sign.
    scripts.beforeLogin["ping"] = [](Request&) { return Json::object(); };
    scripts.requests["changeAccount"] = changeAccount;
    // Device pushes travel on the session's own link, so there is nothing to remember.
    scripts.requests["registerPush"] = [](Request&) { return Json(); };
    scripts.events["DisplayChanage"] = changeDisplayName;
    scripts.events["INIT_VALUE"] = startNewDay;
}

}  // namespace hw::server
