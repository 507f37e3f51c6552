#include "server/server.hpp"

#include <algorithm>

#include "server/accounts.hpp"

namespace hw::server {
namespace {

/// Online players are noted this often, so that a crash does not count their play as time away.
constexpr int kSeenNoteMilliseconds = 60'000;

}  // namespace

/// Each part goes on when another fails: what follows the clock acts on what peers sent.
void Server::tick() {
    contain("releasing unclaimed seats", [this] { matchmaker_.releaseUnclaimedSeats(); });
    contain("counting held kills", [this] { matchmaker_.countHeldKills(); });
    contain("taking turns", [this] { slowWork_.takeTurns(); });
    context_.logins.forgetOld(context_.now());
    if (const std::int64_t today = context_.today(); today > day_) {
        day_ = today;
        for (const std::string& account : context_.presence.accounts())
            context_.presence.pushScript(account, "InitMessage", {}, {Sending::Cause::Lasting, "InitMessage"});
    }
    // A test's clock moves on every reading, so it is read once here.
    const std::int64_t now = context_.now();
    if (now >= nextSeenNote_) {
        nextSeenNote_ = now + kSeenNoteMilliseconds;
        perform([](Context& context) {
            for (const std::string& account : context.presence.accounts()) noteSeen(context, account);
        });
    }
    const auto isSeated = [this](const std::string& account) { return matchmaker_.isSeated(account); };
    const auto due = [&](const auto& departure) { return departure.second <= now && !isSeated(departure.first); };
    if (std::ranges::any_of(context_.departures, due))
        perform([&](Context& context) { tellDepartures(context, now, isSeated); });
    if (context_.gatheredDue(now)) perform([now](Context& context) { context.tellGathered(now); });
    if (context_.outbox.mark() > 0) scheduleFlush();
}

}  // namespace hw::server
