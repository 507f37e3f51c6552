#include "server/server.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include <future>
#include <set>

#include "platform/base/log.hpp"
#include "server/accounts.hpp"
#include "server/rivals.hpp"
#include "server/teams.hpp"

namespace hw::server {
namespace {

constexpr int kTickMilliseconds = 1000;
/// How often the requests waiting for their turns are looked at: a registration's turn comes every fifth of a second.
constexpr int kTurnMilliseconds = 20;
/// Online players are noted this often, so that a crash does not count their play as time away.
constexpr int kSeenNoteMilliseconds = 60'000;

std::string encodeAnswer(std::int64_t id, Json body, const std::optional<Refusal>& refusal) {
    Json answer = Json::object({{"id", id}});
    answer.set("body", refusal ? refusal->body : std::move(body));
    if (refusal) answer.set("errors", Json::object({{refusal->subject, refusal->word}}));
    return answer.dump();
}

const Scripts::Table::mapped_type& scriptIn(const Scripts::Table& table, const std::string& name, const char* what) {
    const auto found = table.find(name);
    if (found == table.end()) throw Refusal{what, "UNKNOWN"};
    return found->second;
}

}  // namespace

Server::Server(EventLoop& loop, Options options)
    : loop_(loop), context_(std::move(options)), day_(context_.today()), mostHeldBytes_(linkLimits().unsentBytes) {
    for (const auto add : {addAccountScripts, addBulletinScripts, addCharacterScripts, addFriendScripts, addMailScripts,
                           addPartyScripts, addProfileScripts, addRankingScripts, addSaveScripts, addTeamScripts}) {
        add(scripts_);
    }
    matchmaker_.addScripts(scripts_);
    requireAdmissionOfEveryScript();
    requireSettings();

    context_.db.run("BEGIN");
    dropWorldTeams(context_.db);
    seedRivals(context_.db);
    context_.db.run("COMMIT");

    if (!context_.options.threaded) return;
    // One core is left to the serving thread.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    workers_ =
        std::make_unique<WorkerPool>(std::clamp(cores - 1, 1, context_.limits.workers), context_.limits.workerTurns);
    loop_.every(kTickMilliseconds, [this] { tick(); });
    loop_.every(kTurnMilliseconds, [this] { contain("taking turns", [this] { takeTurns(); }); });
}

/// The table names every script once, and nothing else, so that no kind is let in without a word on what it costs.
void Server::requireAdmissionOfEveryScript() const {
    std::set<std::string> names;
    for (const Scripts::Table* table : {&scripts_.beforeLogin, &scripts_.requests, &scripts_.events}) {
        for (const auto& [name, script] : *table) {
            if (!names.insert(name).second) throw std::logic_error("two scripts are named " + name);
            if (!context_.admission.table().groupOf(name))
                throw std::runtime_error(fmt::format("The setting admission.requests names no entry for {}", name));
        }
    }
    for (const AdmissionTable::Group& group : context_.admission.table().requests) {
        for (const std::string& kind : group.kinds) {
            if (!names.contains(kind))
                throw std::runtime_error(
                    fmt::format("The setting admission.requests names {}, which is no request", kind));
        }
    }
}

/// The settings that the scripts read as they go are checked once, here, so that a wrong one stops the start.
void Server::requireSettings() const {
    const Json& settings = context_.settings;
    const auto positive = [](const Json& value, const std::string& path, bool whole) {
        if (!value.isNumber()) throw std::runtime_error(fmt::format("The setting {} is missing", path));
        if (!(value.asDouble() > 0)) throw std::runtime_error(fmt::format("The setting {} must be more than 0", path));
        if (whole && !value.isInteger())
            throw std::runtime_error(fmt::format("The setting {} must be a whole number", path));
    };
    for (const char* key : {"most", "mostRequests", "mostRequestsPerNetwork", "declinedHours", "noticeSeconds"})
        positive(settings["friends"][key], fmt::format("friends.{}", key), false);
    positive(settings["hostSilenceSeconds"], "hostSilenceSeconds", false);
    for (const char* key : {"partySize", "worldTeamSize", "matchSize", "ratingRows", "powerRows"})
        positive(settings[key], key, true);
    for (const char* key : {"tokenHours", "tokenLineHours"}) positive(settings[key], key, false);
}

Server::~Server() {
    workers_.reset();
    flushScheduled_ = true;
    for (const auto& entry : sessions_) perform([&](Context& context) { logOut(context, *entry.second); });
    context_.outbox.discardSince(0);
    flush();
}

void Server::opened(const RemotePtr& remote) {
    contain("taking in a link", [&] {
        const std::string address = remote->peerAddress();
        sessions_[remote.get()] =
            std::make_shared<Session>(Session{.remote = remote,
                                              .address = address,
                                              .block = addressBlock(address),
                                              .network = addressNetwork(address, context_.admission.table().networks)});
    });
    if (!sessions_.contains(remote.get())) remote->close();
}

void Server::received(const RemotePtr& remote, std::string message) {
    const auto found = sessions_.find(remote.get());
    if (found == sessions_.end()) return;
    const SessionPtr session = found->second;
    if (session->ended) return;
    if (!session->waiting && session->held.empty()) {
        return guard(
            session, [&] { return describe(*session, message); }, [&] { handle(session, message); });
    }

    session->heldBytes += message.size();
    session->held.push_back(std::move(message));
    // What waits to be read and what waits to be written count together against the link's budget.
    const std::size_t holding = session->heldBytes + session->remote->unsentBytes();
    if (session->held.size() > context_.limits.heldMessagesOfALink || holding > mostHeldBytes_) end(*session);
}

void Server::closed(const RemotePtr& remote) {
    const auto found = sessions_.find(remote.get());
    if (found == sessions_.end()) return;
    const SessionPtr session = std::move(sessions_.extract(found).mapped());
    session->ended = true;
    // The session goes whatever fails here, so it must log out all the same.
    if (session->relaying) contain("leaving a match", [&] { matchmaker_.disconnect(remote); });
    perform([&](Context& context) { logOut(context, *session); });
}

void Server::guard(const SessionPtr& session, const std::function<Described()>& describe,
                   const std::function<void()>& job) {
    const std::size_t mark = context_.outbox.mark();
    std::string reason;
    try {
        job();
        return;
    } catch (const std::exception& failure) {
        reason = failure.what();
    } catch (...) {
        reason = "an exception of no known kind";
    }
    context_.outbox.discardSince(mark);
    Described message{"a message"};
    try {
        message = describe();
    } catch (...) {
        // The failure is logged all the same.
    }
    Log::error("Refused {} from {}: {}", message.kind, session->address.empty() ? "the game" : session->address,
               reason);
    if (++session->failures >= context_.limits.failedMessagesOfALink) return end(*session);
    // A request still waiting for its check is answered when the check is done.
    if (message.id && !session->ended && !session->waiting) {
        context_.outbox.send(session->remote, encodeAnswer(*message.id, Json(), Refusal{"server", "FAILED"}));
        scheduleFlush();
    }
}

/// Only names that the server knows go into the log, never a peer's own text.
Server::Described Server::describe(const Session& session, const std::string& message) const {
    if (session.relaying) {
        const auto decoded = RelayMessage::decode(message);
        return {decoded ? fmt::format("relay op {}", decoded->packet.opCode) : "a relay message"};
    }
    const Json parsed = Json::tryParse(message, context_.limits.deepestMessage).value_or(Json());
    Described described{"a message"};
    if (parsed["id"].isInteger()) described.id = parsed["id"].asInt64();
    const std::string& kind = parsed["kind"].isString() ? parsed["kind"].asString() : std::string();
    const Json& key = parsed["body"]["key"];
    if (kind == "event" && key.isString() && scripts_.events.contains(key.asString())) {
        described.kind = "event " + key.asString();
    } else if (scripts_.beforeLogin.contains(kind) || scripts_.requests.contains(kind)) {
        described.kind = "request " + kind;
    } else if (parsed.has("relayToken")) {
        described.kind = "a relay token";
    }
    return described;
}

void Server::contain(std::string_view what, const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& failure) {
        Log::error("Failed at {}: {}", what, failure.what());
    } catch (...) {
        Log::error("Failed at {}", what);
    }
}

void Server::handle(const SessionPtr& session, const std::string& message) {
    scheduleFlush();
    if (session->relaying) {
        if (!matchmaker_.relay(session->remote, message)) end(*session);
        return;
    }
    const Json parsed = Json::tryParse(message, context_.limits.deepestMessage).value_or(Json());
    if (parsed.has("relayToken") && session->account.empty()) {
        session->relaying = matchmaker_.connect(session->remote, parsed["relayToken"].asString());
        if (!session->relaying) return end(*session);
        admitIfKnown(*session);
    } else if (parsed["id"].isInteger()) {
        serve(session, parsed["id"].asInt64(), parsed["body"],
              [&](Request& request) { return dispatch(request, parsed["kind"].asString()); });
    } else {
        end(*session);
    }
}

/// One at a time, so that other sessions and the flush get their turns in between.
void Server::handleHeld(const SessionPtr& session) {
    if (session->ended || session->waiting || session->held.empty()) return;
    const std::string message = std::move(session->held.front());
    session->held.pop_front();
    session->heldBytes -= message.size();
    guard(
        session, [&] { return describe(*session, message); }, [&] { handle(session, message); });
    loop_.post([this, session] { handleHeld(session); });
}

/// Every script is admitted by the table before it does any work.
Json Server::dispatch(Request& request, const std::string& kind) {
    const auto admitted = [&](const Script& script, const std::string& name, Request& as) {
        request.admittedAs = name;
        // The clock is read only for a kind that spends something: a test's calendar moves on with each read.
        if (context_.admission.spendsAnything(name, request.session)) {
            request.admittedAt = context_.now();
            // What a save asks to store is paid for by its size, before it is stored.
            const std::size_t bytes = context_.admission.spendsRequestBytes(name) ? as.attributes.dump().size() : 0;
            context_.admission.admit(name, request.session, *request.admittedAt, bytes);
        }
        const std::size_t mark = context_.outbox.mark();
        Json result = script(as);
        // What it made the server send to other players is the sender's to pay for, not theirs nor nobody's.
        const int toOthers = context_.outbox.toOthersSince(mark);
        if (request.admittedAt && toOthers > 0)
            context_.admission.chargeToOthers(name, request.session, toOthers, *request.admittedAt);
        return result;
    };
    if (scripts_.beforeLogin.contains(kind)) return admitted(scripts_.beforeLogin.at(kind), kind, request);
    if (request.account().empty()) throw Refusal{"authentication", "NOT_AUTHORISED"};
    if (kind != "event") return admitted(scriptIn(scripts_.requests, kind, "request"), kind, request);

    Request event{context_, context_.db, request.session, request.attributes["attributes"]};
    const std::string& key = request.text("key");
    Json scriptData = admitted(scriptIn(scripts_.events, key, "event"), key, event);
    return Json::object({{"scriptData", scriptData.isNull() ? Json::object() : std::move(scriptData)}});
}

void Server::serve(const SessionPtr& session, std::int64_t id, const Json& attributes, const Script& script) {
    const std::size_t mark = context_.outbox.mark();
    Request request{context_, context_.db, *session, attributes};
    Json body;
    auto refusal = perform([&](Context&) { body = script(request); });
    if (!refusal && request.slowWork && request.waitsTurn) return waitForTurn(session, id, request.admittedAs, request);
    if (!refusal && request.slowWork) {
        // Inside the process there is no address, and only the game's own links.
        if (session->address.empty() || makeRoomForCheck(session->block, request))
            return startSlowWork(session, id, request);
        refusal = Refusal{"authentication", "TOO_MANY_ATTEMPTS"};
    }
    admitIfKnown(*session);
    std::string answer = encodeAnswer(id, std::move(body), refusal);
    if (!refusal && request.admittedAt)
        context_.admission.chargeAnswer(request.admittedAs, *session, answer.size(), *request.admittedAt);
    // An answer goes ahead of the pushes that its request caused.
    context_.outbox.insert(std::min(mark, context_.outbox.mark()), session->remote, std::move(answer));
}

/// A full queue drops the crowd's oldest check rather than refuse the newcomer, registrations first: the check that
/// has waited longest is the likeliest to outlast its client's patience, and a crowd that keeps the queue full would
/// otherwise refuse every newcomer.
bool Server::makeRoomForCheck(const std::string& block, const Request& request) {
    if (const auto found = slowWorkByAddress_.find(block);
        found != slowWorkByAddress_.end() && found->second >= context_.limits.checksWaitingOfABlock) {
        return false;
    }
    using Line = WorkerPool::Line;
    // The logins from known addresses have a share of their own, where the oldest makes way in the same manner: a
    // crowd of accounts, each within its allowance of checks, can keep it full, but not keep a player out of it.
    if (request.known) {
        if (waitingKnownChecks_ < context_.limits.knownLoginsWaiting) return true;
        return workers_ && workers_->dropOldest({Line::Known});
    }
    const bool laterFull = !request.urgent && waitingLaterChecks_ >= context_.limits.registrationsWaiting;
    if (waitingChecks_ < context_.limits.checksWaiting && !laterFull) return true;
    if (!workers_) return false;
    if (!request.urgent) return workers_->dropOldest({Line::Later});
    return workers_->dropOldest({Line::Later}) || workers_->dropOldest({Line::Urgent});
}

void Server::startSlowWork(const SessionPtr& session, std::int64_t id, Request& request) {
    using Line = WorkerPool::Line;
    const Line line = request.known ? Line::Known : request.urgent ? Line::Urgent : Line::Later;
    session->waiting = true;
    if (session->heldChecks++ < context_.limits.checksBesideTheTimeToLogIn) session->remote->holdLogInTime(true);
    ++slowWorkByAddress_[session->block];
    ++(line == Line::Known ? waitingKnownChecks_ : waitingChecks_);
    if (line == Line::Later) ++waitingLaterChecks_;
    const auto resume = [this](const std::weak_ptr<Session>& weak) -> SessionPtr {
        const SessionPtr waiter = weak.lock();
        if (!waiter || waiter->ended) return nullptr;
        waiter->waiting = false;
        waiter->remote->holdLogInTime(false);
        return waiter;
    };
    const Described described{"request " + request.admittedAs, id};
    auto job = [this, id, line, resume, described, address = session->block, weak = std::weak_ptr(session),
                work = request.slowWork, finish = request.finish] {
        std::packaged_task task(work);  // carries an exception over to the server's thread
        if (!weak.expired()) task();
        loop_.post([this, id, line, resume, described, address, weak, finish, result = task.get_future().share()] {
            endSlowWork(address, line);
            const SessionPtr waiter = resume(weak);
            if (!waiter) return;
            guard(
                waiter, [&] { return described; },
                [&] { serve(waiter, id, Json(), [&](Request& later) { return finish(later, result.get()); }); });
            handleHeld(waiter);
        });
    };
    // On the serving thread, from `makeRoomForCheck`; the answer waits for its own turn.
    auto dropped = [this, id, line, resume, described, address = session->block, weak = std::weak_ptr(session)] {
        endSlowWork(address, line);
        loop_.post([this, id, resume, described, weak] {
            const SessionPtr waiter = resume(weak);
            if (!waiter) return;
            guard(
                waiter, [&] { return described; },
                [&] {
                    serve(waiter, id, Json(), [](Request&) -> Json {
                        throw Refusal{"authentication", "TOO_MANY_ATTEMPTS", Json::object({{"retryAfterSeconds", 1}})};
                    });
                });
            handleHeld(waiter);
        });
    };
    if (workers_) return workers_->post(session->network, session->block, std::move(job), line, std::move(dropped));
    loop_.post(std::move(job));
}

void Server::endSlowWork(const std::string& address, WorkerPool::Line line) {
    if (--slowWorkByAddress_[address] == 0) slowWorkByAddress_.erase(address);
    --(line == WorkerPool::Line::Known ? waitingKnownChecks_ : waitingChecks_);
    if (line == WorkerPool::Line::Later) --waitingLaterChecks_;
}

/// The request waits, its link's further messages held behind it, until `takeTurns` gives it its turn or its time is
/// up. Its turn's state is here alone, from the moment when every check that could fail has passed: whatever becomes
/// of the request, it leaves `turnWaiters_` as it is answered.
void Server::waitForTurn(const SessionPtr& session, std::int64_t id, const std::string& kind, Request& request) {
    if (turnWaiters_.contains(session->block)) {
        return serve(session, id, Json(), [&](Request&) -> Json { context_.admission.refuseSecondTurn(kind); });
    }
    session->waiting = true;
    // As for its check: a stranger's first two do not count against its time to log in.
    if (session->heldChecks < context_.limits.checksBesideTheTimeToLogIn) session->remote->holdLogInTime(true);
    turnWaiters_[session->block] = {.session = session,
                                    .id = id,
                                    .kind = kind,
                                    .since = context_.now(),
                                    .network = session->network,
                                    .slowWork = request.slowWork,
                                    .finish = request.finish,
                                    .urgent = request.urgent,
                                    .known = request.known};
    takeTurns();
}

/// Each turn that has come goes to the waiting network that has been served least lately, and within it to the
/// block that has been served least lately; ties go to the one that has waited longest. A request that has waited its
/// time is refused.
void Server::takeTurns() {
    if (turnWaiters_.empty()) return;
    const std::int64_t now = context_.now();
    Admission& admission = context_.admission;
    const auto answer = [&](TurnWaiter turn, const Script& script) {
        const SessionPtr waiter = turn.session.lock();
        if (!waiter) return;
        waiter->waiting = false;
        waiter->remote->holdLogInTime(false);
        guard(
            waiter,
            [&] {
                return Described{"request " + turn.kind, turn.id};
            },
            [&] { serve(waiter, turn.id, Json(), script); });
        handleHeld(waiter);
    };
    std::vector<TurnWaiter> late;
    for (auto entry = turnWaiters_.begin(); entry != turnWaiters_.end();) {
        const SessionPtr waiter = entry->second.session.lock();
        const bool gone = !waiter || waiter->ended;
        if (gone || now - entry->second.since > admission.turnMilliseconds(entry->second.kind)) {
            if (!gone) late.push_back(std::move(entry->second));
            entry = turnWaiters_.erase(entry);
        } else {
            ++entry;
        }
    }
    for (TurnWaiter& turn : late) {
        const std::string kind = turn.kind;
        answer(std::move(turn), [&](Request&) -> Json { admission.refuseTurn(kind, now); });
    }
    while (!turnWaiters_.empty()) {
        // First the network, then the block within it.
        std::map<std::string, std::pair<Admission::Standing, std::int64_t>> networks;
        for (const auto& [block, turn] : turnWaiters_) {
            const auto standing = admission.turnStanding(turn.kind, block, turn.network, now);
            auto [found, added] = networks.try_emplace(turn.network, standing, turn.since);
            found->second.second = std::min(found->second.second, turn.since);
        }
        const auto network = std::ranges::max_element(networks, [](const auto& a, const auto& b) {
            const auto& [standingA, sinceA] = a.second;
            const auto& [standingB, sinceB] = b.second;
            return standingA.network != standingB.network ? standingA.network < standingB.network : sinceA > sinceB;
        });
        const auto first = std::ranges::max_element(turnWaiters_, [&](const auto& a, const auto& b) {
            const bool inA = a.second.network == network->first, inB = b.second.network == network->first;
            if (inA != inB) return inB;
            const double blockA = admission.turnStanding(a.second.kind, a.first, a.second.network, now).block;
            const double blockB = admission.turnStanding(b.second.kind, b.first, b.second.network, now).block;
            return blockA != blockB ? blockA < blockB : a.second.since > b.second.since;
        });
        if (!admission.turnReady(first->second.kind, now)) return;
        TurnWaiter turn = std::move(first->second);
        turnWaiters_.erase(first);
        const TurnWaiter& taken = turn;
        answer(turn, [&](Request& later) {
            admission.spendTurn(taken.kind, later.session, now);
            later.slowWork = taken.slowWork;
            later.finish = taken.finish;
            later.urgent = taken.urgent;
            later.known = taken.known;
            return Json();
        });
    }
}

/// Once a link has logged in or taken its seat, the transport holds it to a player's rules, not a stranger's.
void Server::admitIfKnown(Session& session) {
    if (session.relaying) {
        session.remote->admit(Remote::Standing::Seat);
    } else if (!session.account.empty()) {
        session.remote->admit(Remote::Standing::Player);
    }
}

void Server::end(Session& session) {
    session.ended = true;
    session.held.clear();
    context_.outbox.close(session.remote);
    scheduleFlush();
}

std::optional<Refusal> Server::perform(const std::function<void(Context&)>& job) {
    scheduleFlush();
    Database& db = context_.db;
    const std::size_t mark = context_.outbox.mark();
    Refusal refusal{"server", "FAILED"};
    try {
        // Immediate, so that a file held busy for a moment is waited for at the start: a read that turns into a
        // write is refused at once, not retried.
        if (!db.inTransaction()) db.run("BEGIN IMMEDIATE");
        db.run("SAVEPOINT job");
        job(context_);
        db.run("RELEASE job");
        return std::nullopt;
    } catch (const Refusal& thrown) {
        refusal = thrown;
    } catch (const std::exception& failure) {
        Log::error("A request failed: {}", failure.what());
    }
    context_.outbox.discardSince(mark);
    undo();
    return refusal;
}

void Server::undo() {
    try {
        context_.db.run("ROLLBACK TO job");
        context_.db.run("RELEASE job");
    } catch (const DatabaseError&) {
        // A full disk ends the whole transaction, and with it the changes behind the waiting answers.
        context_.outbox.hangUp();
    }
}

void Server::scheduleFlush() {
    if (!std::exchange(flushScheduled_, true)) loop_.post([this] { flush(); });
}

void Server::flush() {
    flushScheduled_ = false;
    try {
        context_.db.commit();
        context_.outbox.deliver();
        context_.db.shortenLog();
    } catch (const DatabaseError& failure) {
        Log::error("Saving failed: {}", failure.what());
        context_.outbox.hangUp();
    }
}

/// Each part goes on when another fails: what follows the clock acts on what peers sent.
void Server::tick() {
    contain("releasing unclaimed seats", [this] { matchmaker_.releaseUnclaimedSeats(); });
    contain("taking turns", [this] { takeTurns(); });
    context_.logins.forgetOld(context_.now());
    if (const std::int64_t today = context_.today(); today > day_) {
        day_ = today;
        for (const std::string& account : context_.presence.accounts())
            context_.presence.pushScript(account, "InitMessage", {}, {Sending::Cause::Lasting, "InitMessage"});
    }
    // A test's clock moves on every reading, so it is read once here.
    const std::int64_t now = context_.now();
    if (now >= nextSeenNote_) {
        nextSeenNote_ = now + kSeenNoteMilliseconds;
        perform([](Context& context) {
            for (const std::string& account : context.presence.accounts()) noteSeen(context, account);
        });
    }
    const auto due = [now](const auto& departure) { return departure.second <= now; };
    if (std::ranges::any_of(context_.departures, due))
        perform([now](Context& context) { tellDepartures(context, now); });
    if (context_.gatheredDue(now)) perform([now](Context& context) { context.tellGathered(now); });
    if (context_.outbox.mark() > 0) scheduleFlush();
}

void Server::announceShutdown(int minutes) {
    for (const std::string& account : context_.presence.accounts()) {
        context_.presence.pushScript(account, "QuitMessage", {{"END", minutes}},
                                     {Sending::Cause::Lasting, "QuitMessage"});
    }
    scheduleFlush();
}

LinkLimits Server::linkLimits() const {
    const Json& links = context_.settings["links"];
    constexpr std::string_view kKnown[] = {"most",           "mostPerAddress",   "mostStrangers",
                                           "secondsToLogIn", "secondsOfSilence", "secondsWithinMessage",
                                           "secondsToGreet", "mostUnsentBytes",  "records",
                                           "recordBytes",    "keyUpdates"};
    for (const auto& [key, value] : links.members()) {
        if (std::ranges::count(kKnown, key) == 0)
            throw std::runtime_error(fmt::format("The setting links.{} is unknown", key));
    }
    const auto positive = [](const Json& value, const std::string& path) {
        if (!value.isNumber()) throw std::runtime_error(fmt::format("The setting {} is missing", path));
        if (!(value.asDouble() > 0)) throw std::runtime_error(fmt::format("The setting {} must be more than 0", path));
        return value.asDouble();
    };
    const auto number = [&](std::string_view key) { return positive(links[key], fmt::format("links.{}", key)); };
    // {"most": 32, "perSecond": 1}
    const auto rate = [&](std::string_view key) {
        for (const auto& [name, value] : links[key].members()) {
            if (name != "most" && name != "perSecond")
                throw std::runtime_error(fmt::format("The setting links.{}.{} is unknown", key, name));
        }
        return Rate{positive(links[key]["most"], fmt::format("links.{}.most", key)),
                    positive(links[key]["perSecond"], fmt::format("links.{}.perSecond", key))};
    };
    const auto seconds = [&](std::string_view key) { return LinkLimits::Duration(std::llround(number(key) * 1000)); };
    LinkLimits limits{.links = static_cast<int>(number("most")),
                      .linksPerAddress = static_cast<int>(number("mostPerAddress")),
                      .strangers = static_cast<int>(number("mostStrangers")),
                      .toLogIn = seconds("secondsToLogIn"),
                      .silence = seconds("secondsOfSilence"),
                      .withinMessage = seconds("secondsWithinMessage"),
                      .unsentBytes = static_cast<std::size_t>(number("mostUnsentBytes")),
                      .newcomerGrace = context_.limits.newcomerGrace,
                      .records = rate("records"),
                      .recordBytes = rate("recordBytes"),
                      .keyUpdates = rate("keyUpdates")};
    number("secondsToGreet");  // read by the matchmaker
    context_.admission.fill(limits);
    return limits;
}

}  // namespace hw::server
