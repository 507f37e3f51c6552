#pragma once

#include "platform/net/event_loop.hpp"
#include "server/matchmaker.hpp"
#include "server/request.hpp"
#include "server/slow_work.hpp"

namespace hw::server {

/// The backend and its relay, behind any transport; all of it runs on one event loop. Requests that
/// arrive together share one transaction, and nothing is answered before that is committed.
///
/// Its work is in files named after each job: server.cpp a link's life, server_guard.cpp what contains a failure,
/// server_dispatch.cpp a message's way to its script, server_transactions.cpp the transactions and their commits, and
/// server_clock.cpp what follows the clock. The password checks and the turns of what all addresses share are
/// `SlowWork`'s.
class Server final : public LinkHandler {
public:
    /// Throws `std::runtime_error` with one clear line when the database cannot be used.
    Server(EventLoop& loop, Options options);
    /// The loop must have stopped.
    ~Server() override;

    void opened(const RemotePtr& remote) override;
    void received(const RemotePtr& remote, std::string message) override;
    void closed(const RemotePtr& remote) override;

    /// Follows the clock: the day change and unclaimed seats. A threaded server calls it by itself.
    void tick();
    /// Runs an operator's job as one change, like a request. Returns why it failed, if it did.
    std::optional<Refusal> perform(const std::function<void(Context&)>& job);
    /// Tells everyone that the server closes in so many minutes.
    void announceShutdown(int minutes);
    /// What a transport should allow its links, from the settings.
    LinkLimits linkLimits() const;

private:
    using SessionPtr = std::shared_ptr<Session>;
    using Script = std::function<Json(Request&)>;

    void requireAdmissionOfEveryScript() const;
    /// Runs what one message of the session's link makes the server do, now or when its turn or its check has come.
    /// Whatever fails in it fails that message alone: what it was to send is dropped, a request is refused, the
    /// failure is logged once with the kind of message, and a link whose messages keep failing is closed. Nobody else
    /// is touched.
    struct Described {
        std::string kind;
        std::optional<std::int64_t> id;  ///< a request's, to answer it
    };
    void guard(const SessionPtr& session, const std::function<Described()>& describe, const std::function<void()>& job);
    /// What the message is, for the log: a request's kind or an event's key, or a relay packet's op code.
    Described describe(const Session& session, const std::string& message) const;
    void handle(const SessionPtr& session, const std::string& message);
    void handleHeld(const SessionPtr& session);
    /// The kind, or the event's key, under which the table admits what a request asks for; empty when nothing here
    /// serves it to its link.
    std::string servedAs(const Request& request, const std::string& kind) const;
    Json dispatch(Request& request, const std::string& kind);
    void serve(const SessionPtr& session, std::int64_t id, const Json& attributes, const Script& script);
    /// Serves a request again once its slow work is done, or its turn has come, and then the messages held behind it.
    void goOn(const SessionPtr& session, std::int64_t id, const std::string& kind, const Script& script);
    /// For work that follows the clock: a failure is logged with what was being done, and the rest goes on.
    static void contain(std::string_view what, const std::function<void()>& job);
    void admitIfKnown(Session& session);
    void end(Session& session);
    /// As `perform`, but a failure other than a refusal goes on, once undone, to the guard of the message.
    std::optional<Refusal> attempt(const std::function<void(Context&)>& job);
    void undo();
    void refuseUnsaved();
    void scheduleFlush();
    void flush();
    static std::string encodeAnswer(std::int64_t id, Json body, const std::optional<Refusal>& refusal);

    EventLoop& loop_;
    Context context_;
    Matchmaker matchmaker_{context_};
    Scripts scripts_;
    std::unordered_map<Remote*, SessionPtr> sessions_;
    std::int64_t day_;
    std::int64_t nextSeenNote_ = 0;
    bool flushScheduled_ = false;
    std::uint64_t jobs_ = 0;  ///< numbered as they run, to know what each queued in the outbox
    /// The jobs whose changes wait for the next commit: if it fails, their answers must not tell of them as kept.
    std::vector<std::uint64_t> unsaved_;
    std::size_t mostHeldBytes_;  ///< what one link may hold, its unsent answers and its requests waiting together
    SlowWork slowWork_;
};

}  // namespace hw::server
