#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "platform/net/address.hpp"

namespace hw {

/// The failed logins that the shipped settings let an address block make before it is paused.
int freeFailuresOfABlock();

/// Addresses of 127.0.0.0/8, from 127.20.0.1 on, that log in with names that nobody has, each until it has spent its
/// free failures, and then make way for a fresh address, so that none is ever paused. A refusal is tried again a
/// moment later; only a failure counts.
class FailingCrowd {
public:
    FailingCrowd(const Address& server, int links, int freeFailures = freeFailuresOfABlock());
    /// Tells the links to stop; the destructor waits for them, which is quick once the server has gone.
    void stop() { going_ = false; }
    int addressesUsed() const { return fresh_; }

private:
    std::atomic<bool> going_ = true;
    std::atomic<int> fresh_ = 0;
    std::vector<std::jthread> links_;  // last, so that they end before the counts go
};

/// Links that register accounts as fast as they are answered, each from an address of its own. Lasting: ten to a
/// /24 from 127.0.30.1 on, so that no network's allowance stops them, each registering on and on and opening a new
/// link whenever one is cut. Fresh: fifty to a /24 from 127.1.0.1 on, each trying until it has made one account, so
/// that each waits for its turn with an address that has never spent anything.
class RegisteringCrowd {
public:
    enum class Addresses { Lasting, Fresh };
    RegisteringCrowd(const Address& server, int links, Addresses addresses = Addresses::Lasting);
    void stop() { going_ = false; }
    int registered() const { return registered_; }

private:
    std::atomic<bool> going_ = true;
    std::atomic<int> names_ = 0, registered_ = 0;
    std::vector<std::jthread> links_;
};

/// Accounts that log in again and again with their own passwords from the addresses that they always log in from:
/// `addresses` of 127.0.50.0/24, each the home of `accountsEach` accounts, which it registers first. Each account asks
/// on a link of its own as fast as it is answered, and a moment later after a refusal.
class ReturningCrowd {
public:
    ReturningCrowd(const Address& server, int addresses, int accountsEach);
    void stop() { going_ = false; }
    /// Waits until the crowd has logged in so many times, or a minute has passed; false then.
    bool waitForLogins(int logins) const;
    int loggedIn() const { return loggedIn_; }
    int refused() const { return answered_ - loggedIn_; }

private:
    std::atomic<bool> going_ = true;
    std::atomic<int> answered_ = 0, loggedIn_ = 0;
    std::vector<std::jthread> links_;
};

}  // namespace hw
