#pragma once

#include <functional>
#include <map>
#include <unordered_set>

#include "platform/net/address.hpp"
#include "server/admission.hpp"
#include "server/database.hpp"
#include "server/login_guard.hpp"
#include "server/sessions.hpp"

namespace hw::server {

constexpr std::int64_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;

/// Milliseconds since 1970 by the system's clock.
std::int64_t systemClock();

struct Options {
    std::string databaseFile;  ///< empty keeps everything in memory
    std::function<std::int64_t()> clock = systemClock;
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
    /// Pushes a script message in the name of `sender`.
    void tell(const std::string& account, std::string_view code, const std::string& sender,
              std::string_view message = {});

    Options options;
    const Json settings;  ///< data/server/settings.json, with the replacements of `Options::settings`
    Database db;
    Outbox outbox;
    Presence presence{outbox};
    LoginGuard logins;
    /// The accounts whose session has ended, each with the time when their friends are to be told.
    std::map<std::string, std::int64_t> departures;
    /// What each request costs, and whose allowances it spends.
    Admission admission{AdmissionTable::read(settings["admission"])};
    Address address{"embedded", 0};
};

}  // namespace hw::server
