#pragma once

#include <deque>
#include <functional>

#include "platform/net/backend_messages.hpp"
#include "platform/net/link.hpp"

namespace hw {

/// One player's conversation with the backend: it answers every request exactly once and in order,
/// and after a lost connection it reconnects and resumes the login. A server that stays silent while it owes
/// an answer counts as lost too, so an idle session asks for a sign of life now and then. It knows nothing of
/// scenes; the game uses it through `BackendClient`. Handlers run only inside `poll`.
class BackendSession {
public:
    using AnswerHandler = std::function<void(const BackendAnswer&)>;

    /// Without `watchesSilence` only a closed link counts as lost, for a caller whose clock is no real one.
    explicit BackendSession(Connector& connector, bool watchesSilence = true)
        : connector_(connector), watchesSilence_(watchesSilence) {}

    void send(const BackendRequest& request, AnswerHandler handler = {});
    /// `now` is any steady count of seconds; it paces the attempts to reconnect.
    void poll(double now);

    BackendStatus status() const { return status_; }
    /// Empty before the first successful authentication.
    const std::string& userId() const { return userId_; }

    std::function<void(const ScriptMessage&)> onScriptMessage;
    std::function<void(const TeamChatMessage&)> onTeamChat;
    std::function<void(const MatchFoundMessage&)> onMatchFound;
    std::function<void(const SessionTerminatedMessage&)> onSessionTerminated;
    std::function<void(const DevicePushMessage&)> onDevicePush;

private:
    struct Pending {
        std::int64_t id;
        std::string wire;
        bool durable;
        AnswerHandler handler;
    };

    void connect();
    /// The first link is made at once, so that the first answer comes quickly. Another follows a lost one only for
    /// a request that is owed an answer or a login to be kept: the server closes a link that does neither, and a
    /// title screen that opened one again and again would cost it a handshake every few seconds.
    bool hasReasonToConnect() const { return !hasConnected_ || !pending_.empty() || !token_.empty(); }
    void lose(LinkState state);
    /// The link is connecting, or an answer is owed.
    bool expecting() const { return !linkOpen_ || !pending_.empty() || pinged_; }
    void startExpecting();
    void watchSilence(double now);
    void receive(const Json& message);
    void receivePush(const std::string& kind, const Json& body);

    Connector& connector_;
    std::unique_ptr<Link> link_;
    std::deque<Pending> pending_;
    std::int64_t nextId_ = 1;
    double nextAttempt_ = 0;
    double lastPoll_ = 0;
    double heardAt_ = 0;         ///< the last message, or the link's opening
    double expectingSince_ = 0;  ///< when the session last began to wait for the server
    bool linkOpen_ = false;
    bool pinged_ = false;
    bool hasConnected_ = false;
    bool watchesSilence_;
    BackendStatus status_ = BackendStatus::Connecting;
    std::string userId_;
    std::string token_;
};

}  // namespace hw
