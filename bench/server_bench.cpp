// 200 players on loopback TLS, each saving five times a second to a database on disk; the memory that
// 1,000 players hold who ask and never read; and an honest login while 100 links from ten other addresses
// guess passwords.

#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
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

constexpr int kStalledLinks = 1000;
/// Each asks for more than a link may leave unsent, and never reads.
constexpr int kStalledAsks = 3000;

std::string framed(const std::string& message) {
    std::string frame;
    for (const int shift : {24, 16, 8, 0}) frame += static_cast<char>(message.size() >> shift);
    return frame + message;
}

/// From one of 20 loopback addresses, so that the cap per address holds them all.
BIO* stalledLink(SSL_CTX* tls, int port, int number) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;  // the reader's own buffer takes in next to nothing
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in local{.sin_family = AF_INET}, server = local;
    inet_pton(AF_INET, fmt::format("127.0.0.{}", 2 + number % 20).c_str(), &local.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    server.sin_port = htons(port);
    bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
    if (connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) throw std::runtime_error("connect");
    BIO* link = BIO_push(BIO_new_ssl(tls, 1), BIO_new_socket(socket, BIO_CLOSE));
    const Json credentials =
        Json::object({{"userName", fmt::format("Stalled{}", number)}, {"password", "x"}, {"displayName", ""}});
    const std::string login = framed(Json::object({{"id", 1}, {"kind", "register"}, {"body", credentials}}).dump()) +
                              framed(Json::object({{"id", 2}, {"kind", "authenticate"}, {"body", credentials}}).dump());
    BIO_write(link, login.data(), static_cast<int>(login.size()));
    std::string answers;
    char buffer[1024];
    for (int size = 0;
         answers.find("token") == std::string::npos && (size = BIO_read(link, buffer, sizeof buffer)) > 0;)
        answers.append(buffer, size);
    return link;
}

long peakKilobytes(int pid) {
    std::ifstream file(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return 0;
}

/// The server's peak resident memory while the links ask and never read, in megabytes.
double stalledLinksMemory() {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe");
    const int child = fork();
    if (child == 0) {
        const TemporaryFolder home;
        EventLoop loop;
        server::Server server(loop, {.databaseFile = home.file("server.db"), .passwordCost = 4});
        const TlsListener listener(loop, {"127.0.0.1", 0}, home.file("identity.pem"), server, server.linkLimits());
        const int port = listener.address().port;
        if (write(ends[1], &port, sizeof port) != sizeof port) _exit(1);
        loop.run();
        _exit(0);
    }
    int port = 0;
    if (read(ends[0], &port, sizeof port) != sizeof port) throw std::runtime_error("no server");
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* tls = SSL_CTX_new(TLS_client_method());
    std::vector<BIO*> links;
    for (int i = 0; i < kStalledLinks; ++i) links.push_back(stalledLink(tls, port, i));
    std::string asks;
    for (int i = 0; i < kStalledAsks; ++i) asks += framed(R"({"id":3,"kind":"event","body":{"key":"GETSUNWI"}})");
    // In slices, so that all of them fill up together.
    constexpr std::size_t kSlice = 16 * 1024;
    for (std::size_t from = 0; from < asks.size(); from += kSlice) {
        const auto size = static_cast<int>(std::min(kSlice, asks.size() - from));
        for (BIO* link : links) BIO_write(link, asks.data() + from, size);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long peak = peakKilobytes(child);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (BIO* link : links) BIO_free_all(link);
    SSL_CTX_free(tls);
    return static_cast<double>(peak) / 1024;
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
    // First, while this process has no threads to lose in the fork.
    const double stalledMegabytes = stalledLinksMemory();

    const TemporaryFolder home;
    EventLoop loop;
    // Cheap passwords only shorten the logins, which are not measured.
    server::Server server(loop, {.databaseFile = home.file("server.db"), .passwordCost = 4});
    // All the players come from one address.
    LinkLimits limits = server.linkLimits();
    limits.linksPerAddress = kClients;
    const TlsListener listener(loop, {"127.0.0.1", 0}, home.file("identity.pem"), server, limits);
    const Address address = listener.address();
    loop.runInBackground();
    std::vector<double> waits = play(address, home.file("known_servers"));
    loop.stop();
    std::error_code missing;
    const auto logBytes = std::filesystem::file_size(home.file("server.db-wal"), missing);

    std::ranges::sort(waits);
    fmt::print("server.save_median_ms {:.2f} ms\n", waits[waits.size() / 2]);
    fmt::print("server.save_p99_ms {:.2f} ms\n", waits[waits.size() * 99 / 100]);
    fmt::print("server.save_max_ms {:.2f} ms\n", waits.back());
    fmt::print("server.wal_after_saves_mb {:.1f} MB\n", missing ? 0.0 : static_cast<double>(logBytes) / (1 << 20));
    fmt::print("server.stalled_links_peak_mb {:.0f} MB\n", stalledMegabytes);

    std::vector<double> logins = loginWhileGuessed();
    std::ranges::sort(logins);
    fmt::print("server.login_while_guessed_median_ms {:.0f} ms\n", logins[logins.size() / 2]);
    fmt::print("server.login_while_guessed_max_ms {:.0f} ms\n", logins.back());
}
