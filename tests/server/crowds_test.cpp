// Crowds of addresses, each within its own limits, against the real server program over TLS on loopback: the work
// that they cause is taken in turns or away from the thread that serves the players.

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/server_test.hpp"
#include "support/crowds.hpp"
#include "support/guesser.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;
using namespace std::chrono_literals;

/// The processor time that one thread of the server has used, in seconds.
double threadSeconds(int pid, const std::string& task) {
    std::ifstream file(fmt::format("/proc/{}/task/{}/stat", pid, task));
    const std::string stat{std::istreambuf_iterator<char>(file), {}};
    if (stat.empty()) return 0;  // a thread that has ended since the folder was read
    // The fields after the name in brackets; user and system time are the 12th and 13th of them.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The processor time of the server's serving thread (its first), and that of all its other threads together.
std::pair<double, double> servingAndOtherSeconds(int pid) {
    double serving = 0, others = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", pid))) {
        const std::string task = entry.path().filename().string();
        (task == std::to_string(pid) ? serving : others) += threadSeconds(pid, task);
    }
    return {serving, others};
}

TEST(Crowds, HandshakesTakeNoTimeFromTheServingThread) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    ServerProcess process(home.path());
    TlsConnector connector(process.address(), home.file("known_servers"));
    TestClient ann(connector, {.userName = "Ann"});

    // Each address well within the connections that it may open at once.
    constexpr int kAddresses = 40, kEach = 5;
    const auto [servingBefore, othersBefore] = servingAndOtherSeconds(process.pid());
    std::atomic<int> shaken = 0;
    {
        std::vector<std::jthread> crowd;
        for (int i = 0; i < kAddresses; ++i) {
            crowd.emplace_back([&, i] {
                for (int link = 0; link < kEach; ++link)
                    shaken += Guesser(process.address(), fmt::format("127.0.12.{}", i + 1), Guesser::Refusal::Expected)
                                  .opened();
            });
        }
    }
    const auto [servingAfter, othersAfter] = servingAndOtherSeconds(process.pid());
    EXPECT_EQ(shaken, kAddresses * kEach);
    // A handshake's key exchange and signature cost some 4 ms of the thread that makes it; taking the connection in
    // and handing it over cost the serving thread some 0.2 ms. Both are measured together, so that a busy machine or
    // a sanitizer, which slow both alike, change nothing.
    EXPECT_LT(servingAfter - servingBefore, (othersAfter - othersBefore) / 4)
        << "seconds of the serving thread against those of the others, for " << shaken << " handshakes";
    EXPECT_FALSE(ann.ask(Ask::event("getVersion")).hasErrors());
}

TEST(Crowds, AnAddressCrowdSpendingItsFreeFailuresLocksNoPlayerOut) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    ServerProcess process(home.path());
    TlsConnector connector(process.address(), home.file("known_servers"));
    { TestClient(connector, AccountSeed{.userName = "Ann"}); }

    // More addresses than there are places for waiting checks and for strangers. Each spends its five free failures
    // on names that nobody has and makes way for a fresh one, so that none is ever paused.
    constexpr int kCrowd = 270;
    FailingCrowd crowd(process.address(), kCrowd);
    std::this_thread::sleep_for(2s);

    // Ann logs in from where she always does, one second after another. Her check goes first, and her link, while it
    // waits for its handshake and its check, is no crowd's to push out.
    std::vector<std::string> refusals;
    for (int login = 0; login < 4; ++login) {
        const auto start = std::chrono::steady_clock::now();
        TestClient ann(connector);
        const BackendAnswer answer = ann.ask(Ask::authentication("Ann", "open sesame"));
        if (answer.hasErrors()) refusals.push_back(answer.errorText());
        std::this_thread::sleep_until(start + 1s);
    }
    crowd.stop();
    process.kill();
    EXPECT_EQ(refusals, std::vector<std::string>());
    EXPECT_GT(crowd.addressesUsed(), kCrowd);
}

TEST(Crowds, ANewcomerRegistersWhileAnAddressCrowdRegistersAsFastAsItIsAnswered) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    ServerProcess process(home.path());

    // Each address far within its own allowance and its network's, as the crowd is spread over six /24s; together
    // they ask for far more than the 5 a second that all addresses share.
    constexpr int kCrowd = 60, kNewcomers = 10;
    RegisteringCrowd crowd(process.address(), kCrowd);
    // By then each of the crowd's blocks has had a turn or more.
    std::this_thread::sleep_for(3s);

    // A newcomer each second, from an address of its own, as new players come.
    int through = 0;
    std::vector<std::string> refusals;
    for (int i = 0; i < kNewcomers; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Guesser newcomer(process.address(), fmt::format("127.0.40.{}", i + 1));
        const Json answer = newcomer.ask(
            "register", {{"userName", fmt::format("Newcomer{}", i)}, {"password", "open sesame"}, {"displayName", ""}});
        if (answer.has("errors")) {
            refusals.push_back(answer["errors"].dump());
        } else {
            ++through;
        }
        std::this_thread::sleep_until(start + 1s);
    }
    crowd.stop();
    process.kill();
    EXPECT_GE(through, 7) << "of " << kNewcomers << "; refused: " << fmt::format("{}", fmt::join(refusals, ", "));
    // The crowd did take what all addresses share: its first 50 at once, then some 5 a second.
    EXPECT_GT(crowd.registered(), 80);
}

TEST(Crowds, AccountsLoggingInAgainAndAgainFromHomeTakeNoOneElsesTurn) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    ServerProcess process(home.path());
    TlsConnector connector(process.address(), home.file("known_servers"));
    { TestClient(connector, AccountSeed{.userName = "Ann"}); }

    // Each login right, from the account's own address, as often as it is answered: more checks than the workers
    // can make, were they free.
    constexpr int kAddresses = 12, kAccountsEach = 4;
    ReturningCrowd crowd(process.address(), kAddresses, kAccountsEach);
    // By then the crowd has spent most of what its addresses may check at once, ten each.
    ASSERT_TRUE(crowd.waitForLogins(kAddresses * 8));

    // Ann from home, then from addresses she has never used, and newcomers who register.
    constexpr int kTries = 3;
    std::vector<std::string> refusals;
    const auto note = [&](const std::string& what, const Json& errors) {
        if (!errors.isNull()) refusals.push_back(what + ": " + errors.dump());
    };
    for (int i = 0; i < kTries; ++i) {
        note("home", TestClient(connector).ask(Ask::authentication("Ann", "open sesame")).errors);
        note("away", Guesser(process.address(), fmt::format("127.0.51.{}", i + 1)).tryPassword("Ann", "open sesame"));
        note("newcomer", Guesser(process.address(), fmt::format("127.0.52.{}", i + 1))
                             .ask("register", {{"userName", fmt::format("Newcomer{}", i)},
                                               {"password", "open sesame"},
                                               {"displayName", ""}})["errors"]);
    }
    crowd.stop();
    process.kill();
    EXPECT_EQ(refusals, std::vector<std::string>());
    // The crowd was held to its allowances, not to the workers' speed.
    EXPECT_GT(crowd.refused(), crowd.loggedIn());
}

}  // namespace
}  // namespace hw
