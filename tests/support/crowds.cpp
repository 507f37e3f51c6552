/*
 * Loads a server with logins and registrations from many loopback addresses at once. Each crowd's
 * constructor starts one thread per link or address and returns, while the threads ask, count into
 * atomics and go round until `going_` turns false. They watch that flag and not the jthreads' stop
 * token, so `stop()` comes before destruction, whose joins would otherwise wait on loops that
 * still run.
 */
#include "support/crowds.hpp"

#include <fmt/format.h>

#include "platform/base/data_files.hpp"
#include "support/guesser.hpp"

namespace hw {

int freeFailuresOfABlock() {
    return DataFiles::read("server/settings")["admission"]["limits"]["freeFailuresOfABlock"]["most"].asInt();
}

FailingCrowd::FailingCrowd(const Address& server, int links, int freeFailures) {
    using namespace std::chrono_literals;
    for (int i = 0; i < links; ++i) {
        links_.emplace_back([this, server, freeFailures] {
            while (going_) {
                const int n = fresh_++;
                Guesser link(server, fmt::format("127.{}.{}.{}", 20 + n / 62500, n / 250 % 250, n % 250 + 1),
                             Guesser::Refusal::Expected);
                for (int failed = 0; failed < freeFailures && going_;) {
                    const Json errors = link.tryPassword(fmt::format("Nobody{}", n), "guess");
                    // A cut link gives up its address with whatever failures it had left, and the
                    // outer loop takes the next one.
                    if (errors == Json("closed")) break;
                    if (errors == Json::object({{"DETAILS", "UNRECOGNISED"}})) {
                        ++failed;
                    } else {
                        std::this_thread::sleep_for(10ms);
                    }
                }
            }
        });
    }
}

RegisteringCrowd::RegisteringCrowd(const Address& server, int links, Addresses addresses) {
    for (int i = 0; i < links; ++i) {
        links_.emplace_back([this, server, i, addresses] {
            while (going_) {
                const bool fresh = addresses == Addresses::Fresh;
                Guesser link(server,
                             fresh ? fmt::format("127.1.{}.{}", i / 50, i % 50 + 1)
                                   : fmt::format("127.0.{}.{}", 30 + i / 10, i % 10 + 1),
                             Guesser::Refusal::Expected);
                while (going_) {
                    // Each attempt uses up a name, refused or not, so no two requests of this
                    // crowd compete for one.
                    const Json answer = link.ask(
                        "register",
                        {{"userName", fmt::format("Crowd{}", names_++)}, {"password", "crowd"}, {"displayName", ""}});
                    if (answer["errors"] == Json("closed")) break;
                    registered_ += answer.has("userId");
                    if (fresh && answer.has("userId")) return;
                }
            }
        });
    }
}

ReturningCrowd::ReturningCrowd(const Address& server, int addresses, int accountsEach) {
    using namespace std::chrono_literals;
    for (int i = 0; i < addresses; ++i) {
        links_.emplace_back([this, server, i, accountsEach] {
            const std::string from = fmt::format("127.0.50.{}", i + 1);
            std::vector<std::string> names;
            // One after another, as an address may have only a few checks waiting.
            for (int made = 0; made < accountsEach && going_;) {
                const std::string name = fmt::format("Returning{}.{}", i, made);
                const Json answer =
                    Guesser(server, from, Guesser::Refusal::Expected)
                        .ask("register", {{"userName", name}, {"password", "home"}, {"displayName", ""}});
                // A taken name counts as made, so an account left by an earlier attempt is used
                // again with the same password.
                if (answer.has("userId") || answer["errors"].has("USERNAME")) {
                    names.push_back(name);
                    ++made;
                } else {
                    std::this_thread::sleep_for(100ms);
                }
            }
            // These threads are joined when the vector goes out of scope, so the outer thread
            // lasts as long as its accounts do.
            std::vector<std::jthread> accounts;
            for (const std::string& name : names) {
                accounts.emplace_back([this, server, from, name] {
                    while (going_) {
                        Guesser link(server, from, Guesser::Refusal::Expected);
                        while (going_) {
                            const Json errors = link.tryPassword(name, "home");
                            if (errors == Json("closed")) break;
                            // A cut link was no answer, so it counts neither as a login nor as a
                            // refusal.
                            ++answered_;
                            if (errors.isNull()) {
                                ++loggedIn_;
                            } else {
                                std::this_thread::sleep_for(10ms);
                            }
                        }
                    }
                });
            }
        });
    }
}

bool ReturningCrowd::waitForLogins(int logins) const {
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (loggedIn_ < logins && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
    // Read afresh, so a login that arrives just as the time runs out still counts.
    return loggedIn_ >= logins;
}

}  // namespace hw
