/*
 * Contains failures, so that one message or one timed job cannot bring down the rest. `guard`
 * wraps a message: it drops what the failed job queued, logs the failure, counts it against the
 * link and answers a request. `describe` supplies the name for the log and the id for the answer,
 * and `contain` is the plainer form for work that belongs to no message.
 */
#include "server/server.hpp"

#include <fmt/format.h>

#include "platform/base/log.hpp"

namespace hw::server {

void Server::guard(const SessionPtr& session, const std::function<Described()>& describe,
                   const std::function<void()>& job) {
    // Taken before the job runs, so that only what the job itself queued is dropped on failure.
    const std::size_t mark = context_.outbox.mark();
    std::string reason;
    bool serversOwn = false, unwritable = false;
    try {
        job();
        return;
    } catch (const DatabaseError& failure) {
        // Only this kind of failure tells whose fault it was and whether writing is impossible, so
        // it is caught ahead of the general kind.
        reason = failure.what();
        serversOwn = failure.serversOwn;
        unwritable = failure.unwritable;
    } catch (const std::exception& failure) {
        reason = failure.what();
    } catch (...) {
        reason = "an exception of no known kind";
    }
    context_.outbox.discardSince(mark);
    context_.outbox.endJob();
    Described message{"a message"};
    try {
        // Called only after a failure, so a message that succeeds is not parsed a second time for
        // the log.
        message = describe();
    } catch (...) {
        // The failure is logged all the same.
    }
    Log::error("Refused {} from {}: {}", message.kind, session->address.empty() ? "the game" : session->address,
               reason);
    // A fault of the server's own, such as a full disk, is not the peer's doing.
    if (!serversOwn && ++session->failures >= context_.limits.failedMessagesOfALink) return end(*session);
    // A request still waiting for its check is answered when the check is done.
    if (message.id && !session->ended && !session->waiting) {
        context_.outbox.send(session->remote, encodeAnswer(*message.id, Json(),
                                                           Refusal{"server", unwritable ? "CANNOT_SAVE" : "FAILED"}));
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
    // Kept even when the kind is unknown, so that a failed request can still be answered.
    if (parsed["id"].isInteger()) described.id = parsed["id"].asInt64();
    const std::string& kind = parsed["kind"].isString() ? parsed["kind"].asString() : std::string();
    const Json& key = parsed["body"]["key"];
    // An event with an unknown key falls through and stays "a message", unless a later branch
    // fits.
    if (kind == "event" && key.isString() && scripts_.events.contains(key.asString())) {
        described.kind = "event " + key.asString();
    } else if (scripts_.beforeLogin.contains(kind) || scripts_.requests.contains(kind)) {
        described.kind = "request " + kind;
    } else if (parsed.has("relayToken")) {
        described.kind = "a relay token";
    }
    return described;
}

// Unlike `guard` it neither drops queued messages nor counts a failure; it logs and returns, so
// the caller's next step runs.
void Server::contain(std::string_view what, const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& failure) {
        Log::error("Failed at {}: {}", what, failure.what());
    } catch (...) {
        Log::error("Failed at {}", what);
    }
}

}  // namespace hw::server
