#include "server/accounts.hpp"

#include <fmt/format.h>

#include "platform/base/log.hpp"
#include "platform/text/unicode.hpp"
#include "server/character.hpp"
#include "server/friends.hpp"
#include "server/request.hpp"
#include "server/secrets.hpp"
#include "server/teams.hpp"

namespace hw::server {
/// Two old names that look alike both count, as the database of version 4 keeps them.
bool displayNameTaken(Database& db, const std::string& skeleton, const std::string& asker) {
    return !db.row("SELECT 1 FROM accounts WHERE display_skeleton = ? AND id <> ?", {skeleton, asker}).isNull();
}

namespace {

constexpr std::size_t kLongestCredential = 256;
constexpr int kUserIdBytes = 12;
constexpr int kTokenBytes = 32;
/// A lost link is often resumed within seconds, once a stalled line is back: that player has not left, and the
/// friends who would be told so, and then that the player is online again, are told nothing.
constexpr std::int64_t kDepartureMilliseconds = 10'000;
/// A link that the server closed for its silence is most often a line that stalls, which the game rides out however
/// long it lasts, with its links kept open: only a player who stays away this much longer has left.
constexpr std::int64_t kSilentDepartureMilliseconds = 120'000;

const std::string& credential(const Request& request, std::string_view name) {
    const std::string& text = request.text(name, kLongestCredential);
    if (text.empty()) throw Refusal{std::string(name), "REQUIRED"};
    return text;
}

Json accountNamed(Database& db, const std::string& userName) {
    return db.row("SELECT id, password_hash FROM accounts WHERE user_name = ?", {userName});
}

/// A token resumes its session for this long after that session was last online.
std::int64_t tokenLifetime(const Context& context) {
    return context.settings.tokenLifetime.count();
}

/// However often it is resumed, a line of tokens ends this long after the password that began it.
std::int64_t tokenLineLifetime(const Context& context) {
    return context.settings.tokenLineLifetime.count();
}

/// Gives the account a new login token, which voids every other, and notes that it is online. `since` is when the
/// password was given that the token stands for.
std::string issueToken(Context& context, const std::string& account, std::int64_t now, std::int64_t since) {
    const std::string token = randomHex(kTokenBytes);
    context.db.run(
        "UPDATE accounts SET token_hash = ?, token_since = ?2, token_expiry = min(?3 + ?4, ?2 + ?5), last_seen = ?3 "
        "WHERE id = ?6",
        {sha256Hex(token), since, now, tokenLifetime(context), tokenLineLifetime(context), account});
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

/// `reason` is empty for a login elsewhere, "RESUMED" when another link has resumed the session with its token.
void tellTerminated(Context& context, const Session& session, std::string_view reason = {}) {
    Json::Members body{{"authToken", "0"}};
    if (!reason.empty()) body.emplace_back("reason", reason);
    context.presence.push(session, "sessionTerminated", std::move(body));
}

/// Gives the account to this session. An older one is ended and told why. A client that resumes has left its old link
/// and reads it no more, so the news of a resume reaches only a session that someone else has taken over.
void logIn(Context& context, Session& session, const std::string& account, bool resumed) {
    if (session.account == account) return;
    logOut(context, session);
    if (Session* older = context.presence.find(account)) {
        leaveWorldTeams(context.db, account);
        tellTerminated(context, *older, resumed ? "RESUMED" : "");
        context.outbox.close(older->remote);
        older->account.clear();
        older->ended = true;
    } else if (context.departures.erase(account) == 0) {
        announce(context, account, "friendOnlineMessage", "OnlineOn");
    }
    session.account = account;
    context.presence.add(session);
}

/// Past `accountsMegabytes` the disk takes no new account, and the operator is told once; those that exist go on.
void requireRoomForAnAccount(Context& context) {
    const std::int64_t most = context.settings.accountsBytes;
    const std::int64_t used = context.db.bytesInUse();
    const bool full = used >= most;
    if (full && !std::exchange(context.registrationClosed, true)) {
        Log::warn("No new accounts are made: the accounts take {} MB of the {} MB of accountsMegabytes", used >> 20,
                  most >> 20);
    } else if (!full && std::exchange(context.registrationClosed, false)) {
        Log::info("New accounts are made again");
    }
    if (full) throw Refusal{"registration", "CLOSED"};
}

Json registerAccount(Request& request) {
    const std::string userName = credential(request, "userName");
    const bool named = !request.text("displayName").empty();
    std::optional<FreeName> displayName;
    if (named) {
        displayName = request.freeName(
            "displayName", [&](const std::string& skeleton) { return displayNameTaken(request.db, skeleton, ""); });
    }
    const Json stored = displayName ? Json(displayName->name) : Json();
    const Json skeleton = displayName ? Json(displayName->skeleton) : Json();
    const auto requireFree = [userName, named, skeleton](Database& db) {
        if (!accountNamed(db, userName).isNull())
            throw Refusal{"USERNAME", "TAKEN", Json::object({{"newPlayer", false}})};
        if (named && (skeleton.isNull() || displayNameTaken(db, skeleton.asString(), "")))
            throw Refusal{"displayName", "IN_USE"};
    };
    requireFree(request.db);
    requireRoomForAnAccount(request.context);
    request.slowWork =
        std::bind_front(hashPassword, credential(request, "password"), request.context.options.passwordCost);
    request.finish = [=](Request& later, const std::string& hash) {
        requireFree(later.db);
        const std::string id = randomHex(kUserIdBytes);
        later.db.run(
            "INSERT INTO accounts (id, user_name, password_hash, display_name, display_skeleton) VALUES (?, ?, ?, ?, "
            "?)",
            {id, userName, hash, stored, skeleton});
        return Json::object({{"userId", id}, {"newPlayer", true}});
    };
    // Last, once every check that can fail has passed. A name that is taken costs nothing: the game registers before
    // each login as a guest.
    request.waitsTurn = !request.context.admission.spendChecked("register", request.session, request.context.now());
    return {};
}

Json welcome(Request& request, const std::string& account) {
    Context& context = request.context;
    const std::int64_t now = context.now();
    const std::int64_t lastSeen =
        request.db.value("SELECT last_seen FROM accounts WHERE id = ?", {account}).asInt64(now);
    const std::int64_t secondsAway =
        context.presence.online(account) ? 0 : std::max<std::int64_t>(now - lastSeen, 0) / 1000;
    const Settings::EventHours& hours = context.settings.eventHours;
    const Json scriptData = Json::object({
        {"currentTime", now},
        {"lastLogin", secondsAway},
        {"INIT", resetDue(context, account) ? 0 : 1},
        {"Location", fmt::format("{}/{}", hours.gold, hours.experience)},
        {"DisplayName", context.displayName(account)},
    });

    const std::string token = issueToken(context, account, now, now);
    // A login that cannot keep its token is refused before it takes the account: the token would resume nothing, and
    // the older ones, which it is to void, would go on working.
    if (!request.db.saveNow()) throw Refusal{"server", "CANNOT_SAVE"};
    logIn(context, request.session, account, false);
    return Json::object({{"userId", account}, {"token", token}, {"scriptData", scriptData}});
}

/// Refuses a password check while its address or account name is paused after too many failures.
void requirePatience(const Request& request, const std::string& userName) {
    const std::int64_t now = request.context.now();
    const LoginGuard& logins = request.context.logins;
    const std::string& block = request.session.block;
    if (!logins.watches(block, userName)) return;
    const bool known = knowsAddress(request.db, userName, request.session.block);
    const std::int64_t wait = logins.wait(block, userName, known, now);
    if (wait > 0) {
        throw Refusal{"authentication", "TOO_MANY_ATTEMPTS",
                      Json::object({{"retryAfterSeconds", (wait + 999) / 1000}})};
    }
}

/// Right or wrong, a check costs a worker the same, so each spends the account's allowance of checks. Those from the
/// account's own addresses and those from elsewhere are counted apart, so that guessers cannot lock its player out.
void spendCheck(Request& request, const std::string& userName, bool fromHome) {
    if (!request.admittedAt) return;  // inside the game's own process
    request.context.admission.spendCheck(request.admittedAs, request.session,
                                         fromHome ? userName + " at home" : userName + " elsewhere",
                                         *request.admittedAt);
}

/// Notes the outcome of a password check, and refuses it if it failed.
void judge(Request& request, const std::string& userName, const std::string& account, bool matched) {
    Context& context = request.context;
    if (matched) {
        // By its block, so that an IPv6 player whose temporary address has changed is still at home.
        if (!request.session.address.empty())
            noteKnownAddress(request.db, account, request.session.block, context.now(),
                             context.limits.knownAddressesOfAnAccount);
        return;
    }
    context.logins.failed(request.session.block, userName, context.now());
    throw Refusal{"DETAILS", "UNRECOGNISED"};
}

/// What an unknown name is checked against, at the cost of a real password, so that the time of the answer does not
/// tell which names have accounts. No password matches it.
std::string stubHash(const Context& context) {
    return fmt::format("scrypt:{}:{}:{}", context.options.passwordCost, std::string(32, '0'), std::string(64, '0'));
}

Json authenticate(Request& request) {
    const std::string userName = credential(request, "userName");
    requirePatience(request, userName);
    const Json stored = accountNamed(request.db, userName);
    const bool known = stored["password_hash"].isString();
    // Every login goes ahead of registrations, an unknown name's too, lest its place in the queue tell that it is
    // unknown. Its failure counts against its address like any other.
    request.urgent = true;
    const std::string& address = request.session.address;
    request.known = known && !address.empty() && knowsAddress(request.db, userName, request.session.block);
    spendCheck(request, userName, request.known);
    request.slowWork = [password = credential(request, "password"),
                        hash = known ? stored["password_hash"].asString() : stubHash(request.context),
                        known] { return passwordMatches(password, hash) && known ? hash : ""; };
    request.finish = [userName](Request& later, const std::string& matched) {
        const Json account = accountNamed(later.db, userName);
        judge(later, userName, account["id"].asString(),
              !matched.empty() && matched == account["password_hash"].asString());
        return welcome(later, account["id"].asString());
    };
    return {};
}

/// Picks a login up again after a lost connection, and hands the client the token that replaces the one it gave, so
/// that a copy of a token works once at most. A token is void once the account has logged in anew or changed its
/// password, and once it has expired.
Json resume(Request& request) {
    Context& context = request.context;
    const Json account = request.db.row(
        "SELECT id, token_since FROM accounts WHERE token_hash = ? AND token_expiry > ? AND "
        "token_since IS NOT NULL",
        {sha256Hex(request.text("token")), context.now()});
    if (account.isNull()) {
        tellTerminated(context, request.session);
        return {};
    }
    const std::string id = account["id"].asString();
    const std::string token = issueToken(context, id, context.now(), account["token_since"].asInt64());
    // While the disk takes nothing the client keeps the token that it gave, which stays the one stored, and plays on.
    const bool kept = request.db.saveNow();
    logIn(context, request.session, id, true);
    if (resetDue(context, request.account())) context.presence.pushScript(request.account(), "InitMessage");
    return kept ? Json::object({{"userId", id}, {"token", token}}) : Json::object({{"userId", id}});
}

Json changeAccount(Request& request) {
    const std::string oldUserName =
        request.db.value("SELECT user_name FROM accounts WHERE id = ?", {request.account()}).asString();
    requirePatience(request, oldUserName);
    spendCheck(request, oldUserName, knowsAddress(request.db, oldUserName, request.session.block));
    const Json stored = request.db.value("SELECT password_hash FROM accounts WHERE id = ?", {request.account()});
    request.urgent = true;
    request.slowWork = [stored, old = credential(request, "oldPassword"), password = credential(request, "password"),
                        cost = request.context.options.passwordCost] {
        return passwordMatches(old, stored.asString()) ? hashPassword(password, cost) : "";
    };
    request.finish = [oldUserName, userName = credential(request, "userName")](Request& later,
                                                                               const std::string& hash) {
        judge(later, oldUserName, later.account(), !hash.empty());
        const Json holder = accountNamed(later.db, userName);
        if (!holder.isNull() && holder["id"].asString() != later.account()) throw Refusal{"USERNAME", "TAKEN"};
        later.db.run("UPDATE accounts SET user_name = ?, password_hash = ? WHERE id = ?",
                     {userName, hash, later.account()});
        // A copy of the old token must not outlive the old password. The client takes the new one from the answer.
        return Json::object(
            {{"userId", later.account()},
             {"token", issueToken(later.context, later.account(), later.context.now(), later.context.now())}});
    };
    return {};
}

Json changeDisplayName(Request& request) {
    const std::optional<FreeName> name = request.freeName("SetDisplayName", [&](const std::string& skeleton) {
        return displayNameTaken(request.db, skeleton, request.account());
    });
    if (!name) return Json::object({{"Result", "InUse"}});
    request.db.run("UPDATE accounts SET display_name = ?, display_skeleton = ? WHERE id = ?",
                   {name->name, name->skeleton, request.account()});
    return Json::object({{"Result", "Succes"}});
}

Json startNewDay(Request& request) {
    if (!resetDue(request.context, request.account())) return {};
    request.db.run("UPDATE accounts SET reset_day = ? WHERE id = ?", {request.context.today(), request.account()});
    for (Character& character : Character::allOf(request.db, request.account())) character.startNewDay();
    return {};
}

}  // namespace

/// The token of an online session stays good for as long as it is online, and for the token's lifetime after, but
/// never beyond the end of its line.
void noteSeen(Context& context, const std::string& account) {
    noteSeen(context, account, context.now());
}

void noteSeen(Context& context, const std::string& account, std::int64_t now) {
    context.db.run("UPDATE accounts SET last_seen = ?1, token_expiry = min(?1 + ?2, token_since + ?3) WHERE id = ?4",
                   {now, tokenLifetime(context), tokenLineLifetime(context), account});
}

void logOut(Context& context, Session& session) {
    const std::string account = std::exchange(session.account, {});
    if (account.empty()) return;
    context.presence.remove(account);
    const std::int64_t now = context.now();  // a test's clock moves on every reading
    noteSeen(context, account, now);
    leaveWorldTeams(context.db, account);
    context.departures[account] = now + (session.fellSilent ? kSilentDepartureMilliseconds : kDepartureMilliseconds);
}

void tellDepartures(Context& context, std::int64_t now, const std::function<bool(const std::string&)>& isSeated) {
    for (auto departure = context.departures.begin(); departure != context.departures.end();) {
        if (departure->second > now || isSeated(departure->first)) {
            ++departure;
            continue;
        }
        const std::string account = departure->first;
        departure = context.departures.erase(departure);
        // The one who left pays for the telling, though it is no longer there to send anything.
        const std::size_t mark = context.outbox.mark();
        announce(context, account, "friendDisconnectMessage", "OnlineOff");
        if (const int told = context.outbox.toOthersSince(mark); told > 0)
            context.admission.chargeAccount(account, kPushesToOthers, told, now);
    }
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
