#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/net/event_loop.hpp"
#include "platform/net/fair_share.hpp"
#include "server/check_queue.hpp"
#include "server/request.hpp"

namespace hw::server {

/// The one owner of the requests whose scripts hand work to the workers, and of their sessions while they wait. A
/// registration waits first for its turn at what all addresses share, each turn going to the network served least
/// lately; then it, a login and a change of password wait in `CheckQueue` for a worker. While its request waits, a
/// session is held: its further messages wait behind it, and for its first few checks its time to log in stands
/// still, as the wait is the server's doing. The hold ends, once, when the request goes on, whatever becomes of it.
///
/// Runs on the serving thread; only the checks themselves run on the workers.
class SlowWork {
public:
    using SessionPtr = std::shared_ptr<Session>;
    using Script = std::function<Json(Request&)>;
    /// Goes on with a request that waited, once its session's hold has ended: `script` makes its answer, or the
    /// next step of its slow work. `kind` is what the admission table let it in as.
    using GoOn = std::function<void(const SessionPtr&, std::int64_t id, const std::string& kind, const Script&)>;

    /// Without threads the checks are run by the loop itself, in the order in which they came, and the turns are
    /// taken only when asked.
    SlowWork(EventLoop& loop, Context& context, GoOn goOn);

    /// Takes over the slow work that the request's script has just set, and holds its session until it goes on;
    /// `waits` is called first, once the request is known to wait. Throws the `Refusal` with which it is answered at
    /// once when it cannot wait.
    void take(const SessionPtr& session, std::int64_t id, Request& request, const std::function<void()>& waits);
    /// Hands out the turns that have come, and refuses those that have waited their time.
    void takeTurns();
    /// Lets the running checks finish and drops the waiting ones, whose answers never come.
    void stop() { checks_.stop(); }

private:
    /// A request waiting for its turn, before its check.
    struct TurnWaiter {
        std::weak_ptr<Session> session;
        std::int64_t id;
        std::string kind;
        std::int64_t since;
        std::function<std::string()> slowWork;
        std::function<Json(Request&, const std::string& result)> finish;
        bool urgent, known;
    };

    void waitForTurn(const SessionPtr& session, std::int64_t id, Request& request, const std::function<void()>& waits);
    void check(const SessionPtr& session, std::int64_t id, Request& request, CheckQueue::Line line);
    void hold(Session& session);
    /// Ends the hold of a session that is still there, and returns it; null when it has gone.
    SessionPtr resume(const std::weak_ptr<Session>& waiting);

    Context& context_;
    GoOn goOn_;
    CheckQueue checks_;
    /// The one record of who waits for a turn: by network and address block, one for each block.
    FairShare<TurnWaiter> turns_;
};

}  // namespace hw::server
