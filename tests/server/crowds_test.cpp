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
    // However long a busy machine makes her wait, her link is not closed for taking too long to log in: what is held
    // here is that the crowd's failures neither pause her nor push her link out.
    ServerProcess process(home.path(), 0, R"({"links": {"secondsToLogIn": 600}})");
    TlsConnector connector(process.address(), home.file("known_servers"));
    { TestClient(connector, AccountSeed{.userName = "Ann"}); }

    // More addresses than there are places for waiting checks and for strangers. Each spends its five free failures
    // on names that nobody has and makes way for a fresh one, so that none is ever paused.
    constexpr int kCrowd = 270;
    FailingCrowd crowd(process.address(), kCrowd);
    std::this_thread::sleep_for(2s);

    // Ann logs in from where she always does, one second after another. Her check goes first, and her link, while it
    // waits for its handshake and its check, is no crowd's to push out. She waits for her answer as long as the
    // handshake thread, which the crowd keeps busy, takes to let her in: a game gives up on a handshake after some
    // seconds, which a busy machine may take, and a link that the server closed ends as {"errors": "closed"} all the
    // same.
    std::vector<std::string> refusals;
    for (int login = 0; login < 4; ++login) {
        const auto start = std::chrono::steady_clock::now();
        const Json errors = Guesser(process.address(), "127.0.0.1").tryPassword("Ann", "open sesame");
        if (!errors.isNull()) refusals.push_back(errors.dump());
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
    // What all addresses share, two a second, is what the password workers get through even on a machine so busy
    // that a check takes them ten times as long as alone: when they fall behind, the registrations that have had
    // their turns wait in a full queue, which drops its oldest whoever sent it. The turns are what is held here.
    constexpr int kShared = 20, kSharedPerSecond = 2;
    ServerProcess process(home.path(), 0,
                          fmt::format(R"({{"admission": {{"allowances": {{"registrations":
                                          {{"everyone": {{"most": {}, "perSecond": {}}}}}}}}}}})",
                                      kShared, kSharedPerSecond));

    // Each address far within its own allowance and its network's, as the crowd is spread over six /24s; together
    // they ask for far more than what all addresses share.
    constexpr int kCrowd = 60, kNewcomers = 10;
    RegisteringCrowd crowd(process.address(), kCrowd);
    // By then each of the crowd's networks has had turns.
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
    // The crowd did take what all addresses share: its first ones at once, and then the turns that the newcomers
    // left it, some ten seconds' worth.
    EXPECT_GT(crowd.registered(), kShared + 5 * kSharedPerSecond);
}

TEST(Crowds, AccountsLoggingInAgainAndAgainFromHomeTakeNoOneElsesTurn) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    // Each address checks ten at once, and then one a minute rather than twelve: what the crowd may go on asking is
    // then far within what the password workers get through even on a machine so busy that a check takes them ten
    // times as long as alone, where a backlog of the crowd's own checks would fill the places for logins from home.
    // What is held here is that its first ten each and its asking on and on take nobody's turn.
    ServerProcess process(home.path(), 0,
                          R"({"admission": {"allowances": {"checks": {"block": {"most": 10, "perMinute": 1}}}}})");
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
