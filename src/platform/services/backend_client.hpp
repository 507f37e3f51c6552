#pragma once

#include <functional>
#include <string>

#include "platform/base/audience.hpp"
#include "platform/net/backend_messages.hpp"
#include "platform/scene/event.hpp"
#include "platform/scene/world.hpp"

namespace hw {

class BackendSession;
class Connector;
class RelayClient;

/// The game's client of the backend. Every request is answered, by an error if the connection is lost:
/// never inside the call, but in the services phase of a later frame, in order, and only if its receiver still lives.
///
///     backend().send(BackendRequest::event("getSpell", {{"NickName", MyNickname}}), this,
///                    [this](const BackendAnswer& answer) { ... });
class BackendClient final : public System {
public:
    /// Installed with the way to the server in use, which must outlive the world.
    /// It also feeds `Reachability` and `PushService`.
    explicit BackendClient(Connector& connector);
    ~BackendClient() override;

    /// For a request whose answer does not matter.
    void send(const BackendRequest& request) { submit(request, {}); }
    template <class Handler>
    void send(const BackendRequest& request, const Tracked* receiver, Handler handler) {
        submit(request, {receiver, std::move(handler)});
    }

    BackendStatus status() const;
    /// Empty before the first successful authentication.
    const std::string& userId() const;

    Event<const ScriptMessage&> scriptMessages;
    Event<const TeamChatMessage&> teamChatMessages;
    Event<const MatchFoundMessage&> matchFoundMessages;
    Event<const SessionTerminatedMessage&> sessionTerminatedMessages;

    void run(Phase phase) override;

private:
    friend class RelayClient;

    void submit(const BackendRequest& request, Callback<const BackendAnswer&> callback);

    Connector& connector_;
    std::unique_ptr<BackendSession> session_;
    std::vector<Ref<RelayClient>> relays_;
};

/// An answer with errors: the event's key, or the kind of a request that is not an event, and the errors as JSON.
struct BackendRefusal {
    std::string request;
    std::string errors;
};

/// Hears, while it lives, every answer with errors that any game's backend client receives, before the
/// requester's handler and also for a request whose answer nobody waits for. The game only logs most refusals,
/// so tests listen here to tell an expected refusal from a fault. Safe to make on any thread.
class RefusalListener : public Audience<const BackendRefusal&>::Listener {
public:
    using Handler = Audience<const BackendRefusal&>::Handler;

    explicit RefusalListener(Handler handler);
};

inline BackendClient& backend() {
    return world().system<BackendClient>();
}

}  // namespace hw
