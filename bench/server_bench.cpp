// 200 players on loopback TLS, each saving five times a second to a database on disk; and an honest login while
// 100 links from ten other addresses guess passwords.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/tls_connector.hpp"
#include "platform/net/tls_listener.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/server.hpp"
#include "support/guesser.hpp"
#include "support/test_client.hpp"

namespace hw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 200;
constexpr int kSavesPerSecond = kClients * 5;
constexpr std::size_t kSaves = kSavesPerSecond * 10;
constexpr int kSlots = 40;

/// The milliseconds from each save to its answer.
std::vector<double> measure(std::vector<std::unique_ptr<TestClient>>& clients) {
    const Json item = Json::parse(R"({"type":"LighItemInfo","Name":"Sword","Quality":3,"MainPerformance":0.83,
        "Abity":[1,5,6],"Value":[2,4,8],"GemValue":[0,0],"SetInt":1,"Reinforce":4,"Performance":[0.7,0.91,1]})");
    std::vector<double> waits;
    const auto start = Clock::now();
    // A save is timed from when it was due, so that a stall cannot hide by delaying the sending.
    const auto due = [start](std::size_t save) {
        return start + std::chrono::microseconds(save * 1'000'000 / kSavesPerSecond);
    };
    for (std::size_t sent = 0; waits.size() < kSaves; std::this_thread::sleep_for(std::chrono::microseconds(200))) {
        for (; sent < kSaves && due(sent) <= Clock::now(); ++sent) {
            TestClient& client = *clients[sent % kClients];
            const std::string place = fmt::format("{}INVENTORY{}", client.nickname, sent / kClients % kSlots);
            client.session.send(
                BackendRequest::event("SetInventory", {{"NickName", place}, {"Item", item}}),
                [&waits, since = due(sent)](const BackendAnswer& answer) {
                    if (answer.hasErrors()) throw std::runtime_error(answer.errorText());
                    waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - since).count());
                });
        }
        for (const auto& client : clients) client->poll();
    }
    return waits;
}

std::vector<double> play(const Address& address, const std::string& pinFile) {
    TlsConnector connector(address, pinFile);
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<TestClient>(connector, AccountSeed{.userName = fmt::format("Hero{}", i)}));
    }
    return measure(clients);
}

constexpr int kGuessers = 100;
constexpr int kGuessingAddresses = 10;
constexpr int kHonestLogins = 10;

/// The milliseconds of each honest login, with the real cost of a password check.
std::vector<double> loginWhileGuessed() {
    const TemporaryFolder home;
    EventLoop loop;
    server::Server server(loop, {.databaseFile = home.file("server.db")});
    const TlsListener listener(loop, {"127.0.0.1", 0}, home.file("identity.pem"), server);
    loop.runInBackground();
    TlsConnector connector(listener.address(), home.file("known_servers"));
    { TestClient(connector, AccountSeed{.userName = "Ann"}); }

    std::atomic<bool> guessing = true;
    std::vector<std::jthread> guessers;
    for (int i = 0; i < kGuessers; ++i) {
        guessers.emplace_back([&, i] {
            Guesser guesser(listener.address(), fmt::format("127.0.2.{}", i % kGuessingAddresses + 1));
            for (int guess = 0; guessing; ++guess) guesser.tryPassword("Ann", fmt::format("guess {}", guess));
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<double> waits;
    for (int i = 0; i < kHonestLogins; ++i) {
        TestClient ann(connector);
        const auto start = Clock::now();
        if (ann.ask(BackendRequest::authentication("Ann", "open sesame")).hasErrors())
            throw std::runtime_error("the honest login was refused");
        waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    guessing = false;
    // The guessers end with their links, whose last answers the server still sends.
    guessers.clear();
    loop.stop();
    return waits;
}

}  // namespace
}  // namespace hw

int main() {
    using namespace hw;
    const TemporaryFolder home;
    EventLoop loop;
    // Cheap passwords only shorten the logins, which are not measured.
    server::Server server(loop, {.databaseFile = home.file("server.db"), .passwordCost = 4});
    const TlsListener listener(loop, {"127.0.0.1", 0}, home.file("identity.pem"), server);
    const Address address = listener.address();
    loop.runInBackground();
    std::vector<double> waits = play(address, home.file("known_servers"));
    loop.stop();

    std::ranges::sort(waits);
    fmt::print("server.save_median_ms {:.2f} ms\n", waits[waits.size() / 2]);
    fmt::print("server.save_p99_ms {:.2f} ms\n", waits[waits.size() * 99 / 100]);

    std::vector<double> logins = loginWhileGuessed();
    std::ranges::sort(logins);
    fmt::print("server.login_while_guessed_median_ms {:.0f} ms\n", logins[logins.size() / 2]);
    fmt::print("server.login_while_guessed_max_ms {:.0f} ms\n", logins.back());
}
