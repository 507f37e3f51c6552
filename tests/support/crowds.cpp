#include "support/crowds.hpp"

#include <fmt/format.h>

#include "support/guesser.hpp"

namespace hw {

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

}  // namespace hw
