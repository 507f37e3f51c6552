#pragma once

#include <cstdio>
#include <string>

#include "platform/net/address.hpp"

namespace hw {

/// `settings` (a JSON object, or empty) with the allowances of requests, answers and saves lifted far beyond what a
/// player needs, for a test that drives the server flat out from one account to see how it holds up.
std::string flatOut(const std::string& settings = "");

/// A real hearthwall-server on loopback, killed when this ends.
class ServerProcess {
public:
    /// Waits until it listens or has given up. Port 0 takes any free one. `settings`, a JSON object, replaces
    /// entries of data/server/settings.json, such as the limits of links, so that a test can make them small.
    /// `clockFile`, if given, holds the time that the server keeps (see its option --clock).
    explicit ServerProcess(const std::string& home, int port = 0, const std::string& settings = "",
                           const std::string& clockFile = "");
    ~ServerProcess() { kill(); }
    ServerProcess(const ServerProcess&) = delete;

    /// Its port is 0 if the server did not start.
    const Address& address() const { return address_; }
    /// Sends SIGKILL, and returns all that the server has printed.
    std::string kill();
    int pid() const { return pid_; }

private:
    int pid_ = 0;
    std::FILE* pipe_ = nullptr;
    std::string output_;
    Address address_;
};

}  // namespace hw
