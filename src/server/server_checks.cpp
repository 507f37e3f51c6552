/*
 * Moves a request's slow check to a worker and takes the request up again afterwards. The session
 * is marked as waiting meanwhile, so its later messages are held; when the check is done or
 * dropped, the request is answered through `serve` and the held messages follow.
 */
#include "server/server.hpp"

#include <future>

namespace hw::server {

/// The check runs on a worker; its answer comes back to the serving thread, where it is refused if the check was
/// dropped to make room.
void Server::startSlowWork(const SessionPtr& session, std::int64_t id, Request& request) {
    using Line = CheckQueue::Line;
    // A known request takes its line even when it is urgent too.
    const Line line = request.known ? Line::Known : request.urgent ? Line::Urgent : Line::Later;
    session->waiting = true;
    // Counts each check and compares the count before it: with a limit of 2, the first and second
    // hold the log-in time, the third does not.
    if (session->heldChecks++ < context_.limits.checksBesideTheTimeToLogIn) session->remote->holdLogInTime(true);
    const auto resume = [](const std::weak_ptr<Session>& weak) -> SessionPtr {
        const SessionPtr waiter = weak.lock();
        if (!waiter || waiter->ended) return nullptr;
        waiter->waiting = false;
        waiter->remote->holdLogInTime(false);
        return waiter;
    };
    const Described described{"request " + request.admittedAs, id};
    // The queued work must not keep a closed link's session alive.
    const std::weak_ptr<Session> weak = session;
    // Carries an exception over to the server's thread.
    auto task = std::make_shared<std::packaged_task<std::string()>>(request.slowWork);
    auto work = [task, weak] {
        // A skipped task leaves its result unset, but `resume` then finds no session either, so
        // nobody asks for it.
        if (!weak.expired()) (*task)();
    };
    auto done = [this, id, resume, described, weak, finish = request.finish, result = task->get_future().share()] {
        const SessionPtr waiter = resume(weak);
        if (!waiter) return;
        // `result.get()` rethrows what the check threw, here inside the guard, so it fails this
        // request alone.
        guard(
            waiter, [&] { return described; },
            [&] { serve(waiter, id, Json(), [&](Request& later) { return finish(later, result.get()); }); });
        handleHeld(waiter);
    };
    auto dropped = [this, id, resume, described, weak] {
        const SessionPtr waiter = resume(weak);
        if (!waiter) return;
        guard(
            waiter, [&] { return described; },
            [&] {
                serve(waiter, id, Json(), [](Request&) -> Json {
                    // Thrown as a script's refusal, so that it takes the usual way to an answer.
                    throw Refusal{"authentication", "TOO_MANY_ATTEMPTS", Json::object({{"retryAfterSeconds", 1}})};
                });
            });
        handleHeld(waiter);
    };
    checks_.post(session->network, session->block, line, std::move(work), std::move(done), std::move(dropped));
}

}  // namespace hw::server
