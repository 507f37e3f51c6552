#pragma once

// The server's settings: data/server/settings.json with the replacements of an operator or a test, read and checked
// here, once, as the server starts, into `Settings`, so that a wrong one stops the start with a line that names it.
// Scripts read the typed fields of `Context::settings`, durations as durations, and never the file.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/net/link.hpp"
#include "server/admission.hpp"
#include "server/login_guard.hpp"

namespace hw::server {

/// data/server/settings.json, with each entry of `replacements` in place of its own (objects entry by entry).
Json readSettings(const Json& replacements);

/// Every entry of the settings, as the server uses it. Each field names its key; docs/server.md shows each with its
/// shipped value and rule, made by `describeSettings`.
struct Settings {
    using Duration = std::chrono::milliseconds;

    /// Reads and checks data/server/settings.json with `replacements`. Throws `std::runtime_error` naming the first
    /// entry that is missing, unknown or out of its bounds.
    static Settings read(const Json& replacements);

    /// `oldestClient`: older clients are asked to update.
    int oldestClient = 0;
    /// `maintenance`: while it runs, the login screen shows the two times and goes no further.
    struct Maintenance {
        bool running = false;
        std::chrono::seconds left{};
        std::chrono::seconds extra{};
    } maintenance;
    /// `eventHours`: the UTC hours at which the daily events start.
    struct EventHours {
        int gold = 0;
        int experience = 0;
    } eventHours;
    /// `characterKeys`: the keys of an account's character slots, in the order in which they are filled.
    std::vector<std::string> characterKeys;

    /// `tokenHours`: a login token resumes its session so long after the session was last online.
    Duration tokenLifetime{};
    /// `tokenLineHours`: however often it is resumed, a line of tokens ends so long after the password that began it.
    Duration tokenLineLifetime{};

    /// `friends`
    struct Friends {
        int most = 0;
        int mostRequests = 0;            ///< that one player has sent, and that wait for one player's answer
        int mostRequestsPerNetwork = 0;  ///< that wait for one player's answer, asked from one network
        Duration declinedWait{};         ///< `declinedHours`: before a declined asker may ask the same player again
        Duration noticeGathering{};  ///< `noticeSeconds`: requests that come so soon after a notice are told together
    } friends;

    /// `hostSilenceSeconds`: the relay hears nothing of a host for so long before a peer may take its place.
    Duration hostSilence{};
    int partySize = 0;
    int worldTeamSize = 0;
    int matchSize = 0;
    int ratingRows = 0;
    int powerRows = 0;

    /// `databaseLogMegabytes`: the database's log is started afresh once it holds so many bytes.
    std::int64_t databaseLogBytes = 0;
    /// `accountsMegabytes`: once the accounts take so many bytes of the database's file, no account is made.
    std::int64_t accountsBytes = 0;

    /// `links`: what the transport allows each link, but for the admission table's share, which `Context` adds.
    LinkLimits links;
    /// `links.secondsToGreet`: from taking a relay seat to its first packet.
    Duration toGreet{};

    /// `admission`
    AdmissionTable admission;
};

/// The tables of docs/server.md for these settings (all but the admission table, which `describeAdmission` makes):
/// the links' first, then the others, each entry with its shipped value and its rule.
std::string describeSettings(const Json& settings);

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

/// What a transport should allow its links: the "links" entry, with the admission table's share.
LinkLimits linkLimitsOf(const Settings& settings, const Limits& limits, const Admission& admission);

}  // namespace hw::server
