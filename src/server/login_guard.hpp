#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace hw::server {

/// Slows password guessing down. An address block (see `addressBlock`), or an account name, that has failed too often
/// is refused for a while, longer after each further failure. Failures on an account never shut out the addresses from
/// which it has logged in (which the database keeps, see `knowsAddress`), so that a guesser cannot lock its player out.
class LoginGuard {
public:
    /// From the admission table's limits.
    struct Limits {
        int freeFailuresOfABlock;     ///< mistyped passwords that cost nothing: a player tries a few
        int freeFailuresOfAnAccount;  ///< from all addresses together, as a guesser spreads over many
        std::int64_t firstPause;      ///< milliseconds, doubled after each further failure
        std::int64_t longestPause;
        std::int64_t forgivenAfter;  ///< milliseconds without failures
    };

    explicit LoginGuard(const Limits& limits) : limits_(limits) {}

    /// Whether anything has failed from the address or on the account name lately.
    bool watches(const std::string& address, const std::string& userName) const {
        return addresses_.contains(address) || accounts_.contains(userName);
    }
    /// How many milliseconds this attempt is early; 0 lets it be checked. `known` tells that the account has logged
    /// in from the address, which its own failures then do not pause.
    std::int64_t wait(const std::string& address, const std::string& userName, bool known, std::int64_t now) const;
    void failed(const std::string& address, const std::string& userName, std::int64_t now);
    /// Drops what has been quiet long enough to be forgiven.
    void forgetOld(std::int64_t now);

private:
    struct Failures {
        int count = 0;
        std::int64_t last = 0;
        std::int64_t refusedUntil = 0;
    };

    void note(Failures& failures, int free, std::int64_t now) const;

    Limits limits_;
    std::unordered_map<std::string, Failures> addresses_;
    std::unordered_map<std::string, Failures> accounts_;
};

class Database;

/// Whether the account of this name has logged in from the address block (see `addressBlock`), as the database
/// remembers it. Known addresses are each account's own: nothing else is trusted for them.
bool knowsAddress(Database& db, const std::string& userName, const std::string& address);
/// Remembers a login from the address block. An account keeps its `most` newest; the oldest makes way.
void noteKnownAddress(Database& db, const std::string& account, const std::string& address, std::int64_t now, int most);

}  // namespace hw::server
