#include "server/login_guard.hpp"

#include <algorithm>

namespace hw::server {
namespace {

/// Mistyped passwords that cost nothing: a player who has forgotten which one it was tries a few.
constexpr int kFreeFailuresOfAnAddress = 5;
/// Failures from all addresses together. A guesser spreads over many.
constexpr int kFreeFailuresOfAnAccount = 20;
constexpr std::int64_t kFirstPause = 1000;
constexpr std::int64_t kLongestPause = 10 * 60 * 1000;
constexpr std::int64_t kForgivenAfter = 60 * 60 * 1000;
/// The addresses from which an account has logged in, that its failures do not pause.
constexpr std::size_t kMostKnownAddresses = 8;

}  // namespace

void LoginGuard::note(Failures& failures, int free, std::int64_t now) {
    if (now - failures.last > kForgivenAfter) failures.count = 0;
    failures.last = now;
    const int beyond = ++failures.count - free;
    if (beyond <= 0) return;
    const std::int64_t pause = kFirstPause << std::min(beyond - 1, 20);
    failures.refusedUntil = now + std::min(pause, kLongestPause);
}

std::int64_t LoginGuard::wait(const std::string& address, const std::string& userName, std::int64_t now) const {
    std::int64_t until = 0;
    if (const auto found = addresses_.find(address); found != addresses_.end()) until = found->second.refusedUntil;
    if (const auto found = accounts_.find(userName);
        found != accounts_.end() && !found->second.knownAddresses.contains(address)) {
        until = std::max(until, found->second.failures.refusedUntil);
    }
    return std::max<std::int64_t>(until - now, 0);
}

void LoginGuard::failed(const std::string& address, const std::string& userName, std::int64_t now) {
    note(addresses_[address], kFreeFailuresOfAnAddress, now);
    note(accounts_[userName].failures, kFreeFailuresOfAnAccount, now);
}

void LoginGuard::succeeded(const std::string& address, const std::string& userName) {
    std::set<std::string>& known = accounts_[userName].knownAddresses;
    if (known.size() >= kMostKnownAddresses) known.erase(known.begin());
    known.insert(address);
}

void LoginGuard::forgetOld(std::int64_t now) {
    std::erase_if(addresses_, [now](const auto& entry) { return now - entry.second.last > kForgivenAfter; });
    std::erase_if(accounts_, [now](const auto& entry) {
        return entry.second.knownAddresses.empty() && now - entry.second.failures.last > kForgivenAfter;
    });
}

}  // namespace hw::server
