#include "server/slow_work.hpp"

#include <algorithm>
#include <future>
#include <tuple>

namespace hw::server {
namespace {

CheckQueue::Line lineOf(const Request& request) {
    using Line = CheckQueue::Line;
    return request.known ? Line::Known : request.urgent ? Line::Urgent : Line::Later;
}

}  // namespace

SlowWork::SlowWork(EventLoop& loop, Context& context, GoOn goOn)
    : context_(context), goOn_(std::move(goOn)), checks_(loop, context.limits, context.options.threaded) {}

void SlowWork::take(const SessionPtr& session, std::int64_t id, Request& request, const std::function<void()>& waits) {
    if (request.waitsTurn) return waitForTurn(session, id, request, waits);
    const CheckQueue::Line line = lineOf(request);
    // Inside the process there is no address, and only the game's own links.
    if (!session->address.empty() && !checks_.makeRoom(session->block, line))
        throw Refusal{"authentication", "TOO_MANY_ATTEMPTS"};
    waits();
    check(session, id, request, line);
}

void SlowWork::hold(Session& session) {
    session.waiting = true;
    // A stranger's first few checks do not count against its time to log in.
    if (session.heldChecks < context_.limits.checksBesideTheTimeToLogIn) session.remote->holdLogInTime(true);
}

SlowWork::SessionPtr SlowWork::resume(const std::weak_ptr<Session>& waiting) {
    SessionPtr session = waiting.lock();
    if (!session || session->ended) return nullptr;
    session->waiting = false;
    session->remote->holdLogInTime(false);
    return session;
}

/// The request waits, its link's further messages held behind it, until `takeTurns` gives it its turn or its time is
/// up. Its turn's state is here alone, from the moment when every check that could fail has passed: whatever becomes
/// of the request, it leaves `turns_` as it is answered.
void SlowWork::waitForTurn(const SessionPtr& session, std::int64_t id, Request& request,
                           const std::function<void()>& waits) {
    if (std::ranges::any_of(turns_, [&](const auto& waiter) { return waiter.block == session->block; }))
        context_.admission.refuseSecondTurn(request.admittedAs);
    waits();
    hold(*session);
    turns_.add(session->network, session->block,
               {.session = session,
                .id = id,
                .kind = request.admittedAs,
                .since = context_.now(),
                .slowWork = request.slowWork,
                .finish = request.finish,
                .urgent = request.urgent,
                .known = request.known});
    takeTurns();
}

/// Each turn that has come goes to the waiting network that has been served least lately, and within it to the
/// block that has been served least lately; ties go to the one that has waited longest. A request that has waited its
/// time is refused. A turn taken goes on to its check.
void SlowWork::takeTurns() {
    if (turns_.empty()) return;
    const std::int64_t now = context_.now();
    Admission& admission = context_.admission;
    const auto goOn = [&](const TurnWaiter& turn, const Script& script) {
        if (const SessionPtr waiter = resume(turn.session)) goOn_(waiter, turn.id, turn.kind, script);
    };
    std::vector<TurnWaiter> late;
    for (auto entry = turns_.begin(); entry != turns_.end();) {
        const SessionPtr waiter = entry->item.session.lock();
        const bool gone = !waiter || waiter->ended;
        if (gone || now - entry->item.since > admission.turnMilliseconds(entry->item.kind)) {
            if (!gone) late.push_back(std::move(entry->item));
            turns_.erase(entry++);
        } else {
            ++entry;
        }
    }
    for (const TurnWaiter& turn : late) {
        goOn(turn, [&](Request&) -> Json { admission.refuseTurn(turn.kind, now); });
    }
    // First the network that has the most left of its own allowance, then the block within it.
    const auto rankNetwork = [&](const FairShare<TurnWaiter>::Network& network) {
        const auto& oldest = *network.oldest();
        std::int64_t since = oldest.item.since;
        for (const auto& member : network.members) since = std::min(since, member->item.since);
        return std::tuple(admission.turnStanding(oldest.item.kind, oldest.block, oldest.network, now).network, -since);
    };
    const auto rankBlock = [&](const FairShare<TurnWaiter>::Member& member) {
        return std::tuple(admission.turnStanding(member.item.kind, member.block, member.network, now).block,
                          -member.item.since);
    };
    while (!turns_.empty()) {
        const auto first = turns_.choose(rankNetwork, rankBlock);
        if (!admission.turnReady(first->item.kind, now)) return;
        const TurnWaiter turn = std::move(first->item);
        turns_.erase(first);
        goOn(turn, [&](Request& later) {
            admission.spendTurn(turn.kind, later.session, now);
            later.slowWork = turn.slowWork;
            later.finish = turn.finish;
            later.urgent = turn.urgent;
            later.known = turn.known;
            return Json();
        });
    }
}

/// The check runs on a worker; its answer comes back to the serving thread, where it is refused if the check was
/// dropped to make room.
void SlowWork::check(const SessionPtr& session, std::int64_t id, Request& request, CheckQueue::Line line) {
    hold(*session);
    ++session->heldChecks;
    const std::weak_ptr<Session> weak = session;
    // Carries an exception over to the server's thread.
    auto task = std::make_shared<std::packaged_task<std::string()>>(request.slowWork);
    auto work = [task, weak] {
        if (!weak.expired()) (*task)();
    };
    auto done = [this, id, weak, kind = request.admittedAs, finish = request.finish,
                 result = task->get_future().share()] {
        if (const SessionPtr waiter = resume(weak))
            goOn_(waiter, id, kind, [&](Request& later) { return finish(later, result.get()); });
    };
    auto dropped = [this, id, weak, kind = request.admittedAs] {
        if (const SessionPtr waiter = resume(weak)) {
            goOn_(waiter, id, kind, [](Request&) -> Json {
                throw Refusal{"authentication", "TOO_MANY_ATTEMPTS", Json::object({{"retryAfterSeconds", 1}})};
            });
        }
    };
    checks_.post(session->network, session->block, line, std::move(work), std::move(done), std::move(dropped));
}

}  // namespace hw::server
