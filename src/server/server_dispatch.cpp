#include "server/server.hpp"

#include <algorithm>

namespace hw::server {
namespace {

const Scripts::Table::mapped_type& scriptIn(const Scripts::Table& table, const std::string& name, const char* what) {
    const auto found = table.find(name);
    if (found == table.end()) throw Refusal{what, "UNKNOWN"};
    return found->second;
}

}  // namespace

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

void Server::goOn(const SessionPtr& session, std::int64_t id, const std::string& kind, const Script& script) {
    guard(
        session,
        [&] {
            return Described{"request " + kind, id};
        },
        [&] { serve(session, id, Json(), script); });
    handleHeld(session);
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

std::string Server::servedAs(const Request& request, const std::string& kind) const {
    if (scripts_.beforeLogin.contains(kind)) return kind;
    if (request.account().empty()) return {};
    if (kind != "event") return scripts_.requests.contains(kind) ? kind : std::string();
    const Json& key = request.attributes["key"];
    return key.isString() && scripts_.events.contains(key.asString()) ? key.asString() : std::string();
}

/// Every message pays before any other work, whether it is served or refused, and every script is admitted by the
/// table before it does any.
Json Server::dispatch(Request& request, const std::string& kind) {
    // The clock is read only for what spends something: a test's calendar moves on with each read.
    if (context_.admission.paysForMessages(request.session)) {
        request.admittedAt = context_.now();
        context_.admission.payForMessage(servedAs(request, kind), request.session, *request.admittedAt);
    }
    const auto admitted = [&](const Script& script, const std::string& name, Request& as) {
        request.admittedAs = name;
        if (context_.admission.spendsAnything(name, request.session)) {
            if (!request.admittedAt) request.admittedAt = context_.now();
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
    // What fails here fails in the guard, as whatever else fails in handling a message does.
    auto refusal = attempt([&](Context&) { body = script(request); });
    // The answer is the job's: it tells of what the job changed.
    const auto answered = [this] { context_.outbox.endJob(); };
    if (!refusal && request.slowWork) {
        try {
            return slowWork_.take(session, id, request, answered);
        } catch (const Refusal& refused) {
            refusal = refused;
        }
    }
    admitIfKnown(*session);
    std::string answer = encodeAnswer(id, std::move(body), refusal);
    if (!refusal && request.admittedAt)
        context_.admission.chargeAnswer(request.admittedAs, *session, answer.size(), *request.admittedAt);
    // An answer goes ahead of the pushes that its request caused.
    context_.outbox.insert(std::min(mark, context_.outbox.mark()), session->remote, std::move(answer), id);
    answered();
    if (refusal && refusal->endsLink) end(*session);
}

}  // namespace hw::server
