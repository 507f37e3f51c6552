#include "server/server.hpp"

#include <algorithm>
#include <tuple>

namespace hw::server {

/// The request waits, its link's further messages held behind it, until `takeTurns` gives it its turn or its time is
/// up. Its turn's state is here alone, from the moment when every check that could fail has passed: whatever becomes
/// of the request, it leaves `turnWaiters_` as it is answered.
void Server::waitForTurn(const SessionPtr& session, std::int64_t id, const std::string& kind, Request& request) {
    if (std::ranges::any_of(turnWaiters_, [&](const auto& waiter) { return waiter.block == session->block; })) {
        return serve(session, id, Json(), [&](Request&) -> Json { context_.admission.refuseSecondTurn(kind); });
    }
    session->waiting = true;
    // As for its check: a stranger's first two do not count against its time to log in.
    if (session->heldChecks < context_.limits.checksBesideTheTimeToLogIn) session->remote->holdLogInTime(true);
    turnWaiters_.add(session->network, session->block,
                     {.session = session,
                      .id = id,
                      .kind = kind,
                      .since = context_.now(),
                      .slowWork = request.slowWork,
                      .finish = request.finish,
                      .urgent = request.urgent,
                      .known = request.known});
    takeTurns();
}

/// Each turn that has come goes to the waiting network that has been served least lately, and within it to the
/// block that has been served least lately; ties go to the one that has waited longest. A request that has waited its
/// time is refused.
void Server::takeTurns() {
    if (turnWaiters_.empty()) return;
    const std::int64_t now = context_.now();
    Admission& admission = context_.admission;
    const auto answer = [&](TurnWaiter turn, const Script& script) {
        const SessionPtr waiter = turn.session.lock();
        if (!waiter) return;
        waiter->waiting = false;
        waiter->remote->holdLogInTime(false);
        guard(
            waiter,
            [&] {
                return Described{"request " + turn.kind, turn.id};
            },
            [&] { serve(waiter, turn.id, Json(), script); });
        handleHeld(waiter);
    };
    std::vector<TurnWaiter> late;
    for (auto entry = turnWaiters_.begin(); entry != turnWaiters_.end();) {
        const SessionPtr waiter = entry->item.session.lock();
        const bool gone = !waiter || waiter->ended;
        if (gone || now - entry->item.since > admission.turnMilliseconds(entry->item.kind)) {
            if (!gone) late.push_back(std::move(entry->item));
            turnWaiters_.erase(entry++);
        } else {
            ++entry;
        }
    }
    for (TurnWaiter& turn : late) {
        const std::string kind = turn.kind;
        answer(std::move(turn), [&](Request&) -> Json { admission.refuseTurn(kind, now); });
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
    while (!turnWaiters_.empty()) {
        const auto first = turnWaiters_.choose(rankNetwork, rankBlock);
        if (!admission.turnReady(first->item.kind, now)) return;
        TurnWaiter turn = std::move(first->item);
        turnWaiters_.erase(first);
        const TurnWaiter& taken = turn;
        answer(turn, [&](Request& later) {
            admission.spendTurn(taken.kind, later.session, now);
            later.slowWork = taken.slowWork;
            later.finish = taken.finish;
            later.urgent = taken.urgent;
            later.known = taken.known;
            return Json();
        });
    }
}

}  // namespace hw::server
