/*
 * Starts and stops the server and follows a link from its opening to its close. The constructor
 * gathers the scripts, checks them against the admission table, prepares the database and starts
 * the timers. A link gets its session in `opened`, its messages are run or held in `received`, and
 * `closed` logs it out. Ending a link takes two steps: `end` marks the session and asks for the
 * close, while `closed` takes it out of `sessions_`. What goes out is queued in the context's
 * outbox until a flush.
 */
#include "server/server.hpp"

#include <fmt/format.h>

#include <set>

#include "server/accounts.hpp"
#include "server/rivals.hpp"
#include "server/teams.hpp"

namespace hw::server {
namespace {

/// How often the requests waiting for their turns are looked at: a registration's turn comes every fifth of a second.
constexpr int kTurnMilliseconds = 20;

}  // namespace

Server::Server(EventLoop& loop, Options options)
    : loop_(loop),
      context_(std::move(options)),
      day_(context_.today()),
      mostHeldBytes_(context_.links.unsentBytes),
      slowWork_(loop, context_,
                [this](const SessionPtr& session, std::int64_t id, const std::string& kind, const Script& script) {
                    goOn(session, id, kind, script);
                }) {
    for (const auto add : {addAccountScripts, addBulletinScripts, addCharacterScripts, addFriendScripts, addMailScripts,
                           addPartyScripts, addProfileScripts, addRankingScripts, addSaveScripts, addTeamScripts}) {
        add(scripts_);
    }
    matchmaker_.addScripts(scripts_);
    // Must follow the last registration, or scripts added later would go unchecked.
    requireAdmissionOfEveryScript();

    // Old world teams go and the rivals come in one transaction, so a failure between the two
    // leaves neither half done.
    context_.db.run("BEGIN");
    dropWorldTeams(context_.db);
    seedRivals(context_.db, context_.settings.characterKeys.front());
    context_.db.run("COMMIT");

    // Without threads no timer is set, and the owner calls `tick` itself, which also takes the
    // turns.
    if (!context_.options.threaded) return;
    loop_.every(context_.options.tickMilliseconds, [this] { tick(); });
    loop_.every(kTurnMilliseconds, [this] { contain("taking turns", [this] { slowWork_.takeTurns(); }); });
}

/// The table names every script once, and nothing else, so that no kind is let in without a word on what it costs.
void Server::requireAdmissionOfEveryScript() const {
    context_.admission.allowanceNamed(kRequests);
    std::set<std::string> names;
    for (const Scripts::Table* table : {&scripts_.beforeLogin, &scripts_.requests, &scripts_.events}) {
        for (const auto& [name, script] : *table) {
            // One set spans all three tables, because the admission table knows a script by its
            // name alone, whichever table holds it.
            if (!names.insert(name).second) throw std::logic_error("two scripts are named " + name);
            if (!context_.admission.table().groupOf(name))
                throw std::runtime_error(fmt::format("The setting admission.requests names no entry for {}", name));
        }
    }
    // The other direction: a misspelt or outdated name in the settings stops the start instead of
    // going unnoticed.
    for (const AdmissionTable::Group& group : context_.admission.table().requests) {
        for (const std::string& kind : group.kinds) {
            if (!names.contains(kind))
                throw std::runtime_error(
                    fmt::format("The setting admission.requests names {}, which is no request", kind));
        }
    }
}

Server::~Server() {
    slowWork_.stop();
    // The loop has stopped, so a flush posted to it would not run. This marks one as scheduled
    // already, and the destructor flushes by itself below.
    flushScheduled_ = true;
    for (const auto& entry : sessions_) perform([&](Context& context) { logOut(context, *entry.second); });
    // Drops what is queued, including what the logouts caused, before the last flush.
    context_.outbox.discardSince(0);
    flush();
}

void Server::opened(const RemotePtr& remote) {
    contain("taking in a link", [&] {
        const std::string address = remote->peerAddress();
        // The session is built before the map gains its entry, so a failure leaves no empty entry
        // behind.
        sessions_[remote.get()] =
            std::make_shared<Session>(Session{.remote = remote,
                                              .address = address,
                                              .block = addressBlock(address),
                                              .network = addressNetwork(address, context_.admission.table().networks)});
    });
    // Without a session `received` would ignore the link's messages, so it is closed at once.
    if (!sessions_.contains(remote.get())) remote->close();
}

void Server::received(const RemotePtr& remote, std::string message) {
    const auto found = sessions_.find(remote.get());
    if (found == sessions_.end()) return;
    const SessionPtr session = found->second;
    if (session->ended) return;
    // Both tests are needed: after a wait ends, held messages are still handled one by one, and a
    // new one must not overtake them.
    if (!session->waiting && session->held.empty()) {
        return guard(
            session, [&] { return describe(*session, message); }, [&] { handle(session, message); });
    }

    // The size is taken before the move, which may leave the string empty.
    session->heldBytes += message.size();
    session->held.push_back(std::move(message));
    // What waits to be read and what waits to be written count together against the link's budget.
    const std::size_t holding = session->heldBytes + session->remote->unsentBytes();
    // The new message is counted too. Reaching either limit is allowed; passing it ends the link.
    if (session->held.size() > context_.limits.heldMessagesOfALink || holding > mostHeldBytes_) end(*session);
}

void Server::closed(const RemotePtr& remote) {
    const auto found = sessions_.find(remote.get());
    if (found == sessions_.end()) return;
    // Taken out of the map first, while this pointer keeps the session alive for the logout.
    const SessionPtr session = std::move(sessions_.extract(found).mapped());
    // Work that still holds the session, such as a posted `handleHeld`, sees this and stops.
    session->ended = true;
    session->fellSilent = remote->fellSilent();
    // The session goes whatever fails here, so it must log out all the same.
    if (session->relaying) contain("leaving a match", [&] { matchmaker_.disconnect(remote); });
    perform([&](Context& context) { logOut(context, *session); });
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
    // The close goes through the outbox like the messages, hence the flush scheduled after it.
    context_.outbox.close(session.remote);
    scheduleFlush();
}

void Server::announceShutdown(int minutes) {
    for (const std::string& account : context_.presence.accounts()) {
        context_.presence.pushScript(account, "QuitMessage", {{"END", minutes}},
                                     {Sending::Cause::Lasting, "QuitMessage"});
    }
    // This call comes from outside a message's handling, so it must schedule the sending itself.
    scheduleFlush();
}

LinkLimits Server::linkLimits() const {
    return context_.links;
}

std::string Server::encodeAnswer(std::int64_t id, Json body, const std::optional<Refusal>& refusal) {
    Json answer = Json::object({{"id", id}});
    // A refusal's own body replaces the script's. Refusing request 7 with `Refusal{"Item",
    // "FULL"}` adds "errors": {"Item": "FULL"} beside the id 7.
    answer.set("body", refusal ? refusal->body : std::move(body));
    if (refusal) answer.set("errors", Json::object({{refusal->subject, refusal->word}}));
    return answer.dump();
}

}  // namespace hw::server
