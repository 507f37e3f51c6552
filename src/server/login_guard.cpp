/*
 * Turns repeated login failures into growing times of refusal. Each failure is noted twice, under
 * its address and under its account name, and a later attempt waits for the longer of the two
 * pauses, or for the address's alone when the account knows the address. These records live in
 * memory, while the known addresses are database rows. The caller passes in the time, in
 * milliseconds.
 */
#include "server/login_guard.hpp"

#include <algorithm>

#include "server/database.hpp"

namespace hw::server {

// With 5 free failures and a first pause of 1000, the sixth, seventh and eighth failures refuse
// for 1000, 2000 and 4000 ms.
void LoginGuard::note(Failures& failures, int free, std::int64_t now) const {
    if (now - failures.last > limits_.forgivenAfter) failures.count = 0;
    failures.last = now;
    const int beyond = ++failures.count - free;
    if (beyond <= 0) return;
    // The count has no upper bound, and shifting by 64 or more is undefined, so the shift stops at
    // 20.
    const std::int64_t pause = limits_.firstPause << std::min(beyond - 1, 20);
    failures.refusedUntil = now + std::min(pause, limits_.longestPause);
}

std::int64_t LoginGuard::wait(const std::string& address, const std::string& userName, bool known,
                              std::int64_t now) const {
    std::int64_t until = 0;
    if (const auto found = addresses_.find(address); found != addresses_.end()) until = found->second.refusedUntil;
    if (const auto found = accounts_.find(userName); found != accounts_.end() && !known) {
        until = std::max(until, found->second.refusedUntil);
    }
    return std::max<std::int64_t>(until - now, 0);
}

void LoginGuard::failed(const std::string& address, const std::string& userName, std::int64_t now) {
    note(addresses_[address], limits_.freeFailuresOfABlock, now);
    note(accounts_[userName], limits_.freeFailuresOfAnAccount, now);
}

void LoginGuard::forgetOld(std::int64_t now) {
    const auto forgiven = [this, now](const auto& entry) { return now - entry.second.last > limits_.forgivenAfter; };
    std::erase_if(addresses_, forgiven);
    std::erase_if(accounts_, forgiven);
}

bool knowsAddress(Database& db, const std::string& userName, const std::string& address) {
    return !db.value("SELECT 1 FROM known_addresses JOIN accounts ON id = account WHERE user_name = ? AND address = ?",
                     {userName, address})
                .isNull();
}

void noteKnownAddress(Database& db, const std::string& account, const std::string& address, std::int64_t now,
                      int most) {
    // The new row goes in before the cut, so that it is weighed with the others.
    db.run("INSERT OR REPLACE INTO known_addresses VALUES (?, ?, ?)", {account, address, now});
    db.run(
        "DELETE FROM known_addresses WHERE account = ?1 AND address NOT IN "
        "(SELECT address FROM known_addresses WHERE account = ?1 ORDER BY since DESC LIMIT ?2)",
        {account, static_cast<std::int64_t>(most)});
}

}  // namespace hw::server
