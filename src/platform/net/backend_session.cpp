#include "platform/net/backend_session.hpp"

#include <algorithm>

namespace hw {
namespace {

constexpr double kSecondsBetweenAttempts = 1;
/// The id of the session's own requests, to resume and to ask for a sign of life, whose answers nobody waits for.
constexpr int kResumeId = 0;
/// A server that has said nothing for this long while it owes an answer, or a link that has not opened by
/// then, is taken for gone. A busy server still answers in well under a second.
constexpr double kPatienceSeconds = 8;
/// How long an idle link stays quiet before the session asks whether the server is still there.
constexpr double kQuietSeconds = 3;

std::string encode(std::int64_t id, std::string_view kind, Json body) {
    return Json::object({{"id", id}, {"kind", kind}, {"body", std::move(body)}}).dump();
}

template <class Message>
void tell(const std::function<void(const Message&)>& handler, const Message& message) {
    if (handler) handler(message);
}

}  // namespace

void BackendSession::send(const BackendRequest& request, AnswerHandler handler) {
    if (!link_) connect();
    startExpecting();
    const std::int64_t id = nextId_++;
    std::string wire = encode(id, request.kind, request.body);
    // The server would close the link on it, again after every resend. It refuses an empty one in its turn.
    if (wire.size() > kLongestRequest) wire = encode(id, "tooLong", Json::object());
    link_->send(wire);
    pending_.push_back({id, std::move(wire), request.durable, std::move(handler)});
}

void BackendSession::connect() {
    expectingSince_ = lastPoll_;
    linkOpen_ = false;
    pinged_ = false;
    hasConnected_ = true;
    link_ = connector_.connect();
    if (!token_.empty()) link_->send(encode(kResumeId, "resume", Json::object({{"token", token_}})));
    for (const Pending& kept : pending_) link_->send(kept.wire);
}

void BackendSession::startExpecting() {
    if (!expecting()) expectingSince_ = lastPoll_;
}

void BackendSession::poll(double now) {
    lastPoll_ = now;
    if (!link_ && now >= nextAttempt_ && hasReasonToConnect()) connect();
    if (!link_) return;
    const LinkNews news = link_->poll();
    if (news.state == LinkState::Open) {
        status_ = BackendStatus::Online;
        if (!std::exchange(linkOpen_, true)) heardAt_ = now;
    }
    if (!news.messages.empty()) {
        heardAt_ = now;
        pinged_ = false;
    }
    for (const std::string& wire : news.messages) {
        if (const auto message = Json::tryParse(wire)) receive(*message);
    }
    if (news.ended()) {
        nextAttempt_ = now + kSecondsBetweenAttempts;
        lose(news.state);
    } else if (link_ && watchesSilence_) {
        watchSilence(now);
    }
}

void BackendSession::watchSilence(double now) {
    if (expecting()) {
        if (now - std::max(heardAt_, expectingSince_) <= kPatienceSeconds) return;
        nextAttempt_ = now;
        lose(LinkState::Closed);
    } else if (now - heardAt_ >= kQuietSeconds) {
        startExpecting();
        pinged_ = true;
        link_->send(encode(kResumeId, "ping", Json::object()));
    }
}

void BackendSession::lose(LinkState state) {
    link_.reset();
    linkOpen_ = false;
    pinged_ = false;
    const bool untrusted = state == LinkState::Untrusted;
    status_ = untrusted ? BackendStatus::Untrusted : BackendStatus::Offline;

    std::vector<AnswerHandler> failed;
    for (Pending& request : std::exchange(pending_, {})) {
        if (request.durable) {
            pending_.push_back(std::move(request));
        } else {
            failed.push_back(std::move(request.handler));
        }
    }
    const BackendAnswer answer{Json::object({{"connection", untrusted ? "CERTIFICATE_CHANGED" : "LOST"}})};
    for (const AnswerHandler& handler : failed) tell(handler, answer);
}

void BackendSession::receive(const Json& message) {
    const Json& body = message["body"];
    if (message.has("push")) return receivePush(message["push"].asString(), body);

    const auto request = std::ranges::find(pending_, message["id"].asInt64(), &Pending::id);
    // A resume hands over the token that replaces the one it gave, as a login and a password change do.
    const bool resumed = message["id"].asInt64(-1) == kResumeId;
    if (request == pending_.end() && !resumed) return;
    if (body.has("token")) {
        token_ = body["token"].asString();
        userId_ = body["userId"].asString();
    }
    if (request == pending_.end()) return;
    const AnswerHandler handler = std::move(request->handler);
    pending_.erase(request);
    tell(handler, BackendAnswer::read(message));
}

void BackendSession::receivePush(const std::string& kind, const Json& body) {
    const auto text = [&body](std::string_view key) { return body[key].asString(); };
    if (kind == "script") {
        tell(onScriptMessage, {text("code"), body["data"]});
    } else if (kind == "teamChat") {
        tell(onTeamChat, {text("teamId"), text("teamType"), text("senderId"), text("senderName"), text("text")});
    } else if (kind == "matchFound") {
        tell(onMatchFound, MatchFoundMessage::read(body));
    } else if (kind == "device") {
        tell(onDevicePush, {text("topic")});
    } else if (kind == "sessionTerminated") {
        token_.clear();
        tell(onSessionTerminated, {text("authToken"), text("reason")});
    }
}

}  // namespace hw
