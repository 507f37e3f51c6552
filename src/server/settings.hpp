#pragma once

// The server's settings: data/server/settings.json with the replacements of an operator or a test, read and checked
// here, once, as the server starts, so that a wrong one stops the start with a line that names it. Scripts read the
// numbers that they use from `Context::settings` as they go, and may take them as checked.

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/net/link.hpp"
#include "server/admission.hpp"
#include "server/login_guard.hpp"

namespace hw::server {

/// data/server/settings.json, with each entry of `replacements` in place of its own (objects entry by entry).
Json readSettings(const Json& replacements);

/// The "limits" of the admission table, read once at the start: each bounds what peers may make the server hold or
/// do (data/server/settings.json says what each protects).
struct Limits {
    explicit Limits(const Admission& admission);

    int deepestMessage;
    std::chrono::milliseconds newcomerGrace;
    std::size_t heldMessagesOfALink;
    int failedMessagesOfALink;
    int checksWaitingOfABlock;
    int checksWaiting;
    int registrationsWaiting;
    int knownLoginsWaiting;
    int checksBesideTheTimeToLogIn;
    int workers;
    /// The workers' turns of the lines of checks, in the order of `WorkerPool::Line`.
    std::vector<int> workerTurns;
    LoginGuard::Limits guard;
    int knownAddressesOfAnAccount;
    int matchesListed;
    std::int64_t millisecondsToClaimASeat;
    int slotsOfAKind;
    std::size_t bytesOfAnItem;
    std::int64_t itemBytesOfAKind;
};

/// Throws `std::runtime_error` naming the first setting that the scripts read as they go and that is missing or out
/// of its bounds.
void requireSettings(const Json& settings);

/// What a transport should allow its links: the "links" entry, with the admission table's share.
LinkLimits readLinkLimits(const Json& settings, const Limits& limits, const Admission& admission);

/// How long the database's log may grow before it is started afresh.
std::int64_t readDatabaseLogBytes(const Json& settings);

}  // namespace hw::server
