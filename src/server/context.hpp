#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <unordered_set>

#include "platform/net/address.hpp"
#include "server/admission.hpp"
#include "server/database.hpp"
#include "server/login_guard.hpp"
#include "server/sessions.hpp"
#include "server/settings.hpp"

namespace hw::server {

constexpr std::int64_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;

/// Milliseconds since 1970 by the system's clock.
std::int64_t systemClock();

struct Options {
    std::string databaseFile;  ///< empty keeps everything in memory
    std::function<std::int64_t()> clock = systemClock;
    /// How often the deadlines of sessions, seats and notices are looked at by the steady clock: more often for a
    /// clock that runs faster than it.
    int tickMilliseconds = 1000;
    /// Without threads all the work is done inside the clients' calls, so tests are deterministic.
    bool threaded = true;
    int passwordCost = 15;  ///< see `hashPassword`
    /// Entries that replace those of data/server/settings.json, such as an operator's or a test's limits.
    Json settings = Json::object();
};

/// What every script of the server works with.
struct Context {
    explicit Context(Options given);

    std::int64_t now() const { return options.clock(); }
    /// Days change at midnight UTC.
    std::int64_t today() const { return now() / kMillisecondsPerDay; }
    std::string displayName(const std::string& account);
    /// Pushes a script message in the name of `sender`. A notice of a kind that is gathered (a friend request) that
    /// comes within `friends.noticeSeconds` of the last one of its kind to the player waits, with any others that
    /// follow it, and goes as one that tells how many ("count") once that time is up: see `tellGathered`.
    void tell(const std::string& account, std::string_view code, const std::string& sender,
              std::string_view message = {});
    /// Whether gathered notices are due to be told.
    bool gatheredDue(std::int64_t now) const;
    /// Tells each player the notices gathered for it whose time is up.
    void tellGathered(std::int64_t now);

    Options options;
    /// data/server/settings.json, with the replacements of `Options::settings`, read and checked as the server starts.
    const Settings settings;
    Database db;
    Outbox outbox;
    Presence presence{outbox};
    /// What each request costs, and whose allowances it spends.
    Admission admission{settings.admission};
    const Limits limits{admission};
    /// What the transport allows each link.
    const LinkLimits links{linkLimitsOf(settings, limits, admission)};
    LoginGuard logins{limits.guard};
    /// The accounts whose session has ended, each with the time when their friends are to be told.
    std::map<std::string, std::int64_t> departures;
    Address address{"embedded", 0};
    /// The accounts have filled `accountsMegabytes`, as the last registration found.
    bool registrationClosed = false;

private:
    /// The notices of one kind that wait for one player.
    struct Gathered {
        std::int64_t until = 0;  ///< when the next may go
        int count = 0;
        std::string newestSender;
    };
    std::map<std::pair<std::string, std::string>, Gathered> gathered_;  ///< by player and kind
};

}  // namespace hw::server
