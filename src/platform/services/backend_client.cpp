/*
 * Links the backend session to the rest of the world: the constructor routes its messages to
 * events, the push service and the reachability probe, `submit` wraps each callback so that
 * refusals are told first, and `run` polls the session and then the relay clients. Those clients
 * enter `relays_` through `RelayClient::connect`.
 */
#include "platform/services/backend_client.hpp"

#include <mutex>

#include "platform/net/backend_session.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/push_service.hpp"
#include "platform/services/reachability.hpp"
#include "platform/services/relay_client.hpp"

namespace hw {
namespace {

// Any status without a case of its own counts as offline.
Reachability::Status reachabilityOf(BackendStatus status) {
    switch (status) {
        case BackendStatus::Connecting: return Reachability::Status::Pending;
        case BackendStatus::Online: return Reachability::Status::Connected;
        case BackendStatus::Untrusted: return Reachability::Status::Intercepted;
        default: return Reachability::Status::Offline;
    }
}

// Built on first use, which the language makes safe across threads, and shared by all worlds of
// the process.
Audience<const BackendRefusal&>& refusals() {
    static Audience<const BackendRefusal&> instance;
    return instance;
}

// An event request with the key "getSpell" is reported as "getSpell", since the kind "event" would
// not tell one event from another.
std::string requestName(const BackendRequest& request) {
    return request.kind == "event" ? request.body["key"].asString() : request.kind;
}

void tellRefusal(const BackendRefusal& refusal) {
    refusals().tell(refusal);
}

}  // namespace

RefusalListener::RefusalListener(Handler handler) : Listener(refusals(), std::move(handler)) {}

BackendClient::BackendClient(Connector& connector)
    : connector_(connector), session_(std::make_unique<BackendSession>(connector)) {
    session_->onScriptMessage = [this](const auto& message) { scriptMessages.raise(message); };
    session_->onTeamChat = [this](const auto& message) { teamChatMessages.raise(message); };
    session_->onMatchFound = [this](const auto& message) { matchFoundMessages.raise(message); };
    session_->onSessionTerminated = [this](const auto& message) { sessionTerminatedMessages.raise(message); };
    // `pushService()` makes that system, if need be, before this client is registered. The world
    // therefore destroys it after this client, and the captured reference stays valid.
    session_->onDevicePush = [&pushes = pushService()](const auto& message) { pushes.deliver(message.topic); };
    reachability().probe = [this] { return reachabilityOf(status()); };
}

// Defined here because deleting the session needs the complete type, which the header only
// declares.
BackendClient::~BackendClient() = default;

void BackendClient::submit(const BackendRequest& request, Callback<const BackendAnswer&> callback) {
    session_->send(request, [name = requestName(request), callback = std::move(callback)](const BackendAnswer& answer) {
        if (answer.hasErrors()) tellRefusal({name, answer.errorText()});
        callback(answer);
    });
}

BackendStatus BackendClient::status() const {
    return session_->status();
}

const std::string& BackendClient::userId() const {
    return session_->userId();
}

void BackendClient::run(Phase phase) {
    if (phase != Phase::Services) return;
    std::erase_if(relays_, [](const Ref<RelayClient>& relay) { return !relay; });
    // A copy, so that a relay client that connects in a handler hears nothing before the next frame.
    const auto relays = relays_;
    session_->poll(Time::realSinceStart());
    for (const Ref<RelayClient>& relay : relays) {
        // Tested again although dead entries were just erased, because a handler run by an earlier
        // poll may destroy a relay client.
        if (relay) relay->session_.poll();
    }
}

}  // namespace hw
