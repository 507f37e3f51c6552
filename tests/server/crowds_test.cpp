// Crowds of addresses, each within its own limits, against the real server program over TLS on loopback: the work
// that they cause is taken in turns or away from the thread that serves the players.

#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/server_test.hpp"
#include "support/guesser.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;
using namespace std::chrono_literals;

/// The processor time that the server's serving thread (its first) has used, in seconds.
double servingThreadSeconds(int pid) {
    std::ifstream file(fmt::format("/proc/{}/task/{}/stat", pid, pid));
    const std::string stat{std::istreambuf_iterator<char>(file), {}};
    // The fields after the name in brackets; user and system time are the 12th and 13th of them.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Connects from the address, finishes the handshake and leaves.
bool shakeHands(const Address& server, const std::string& from) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{.sin_family = AF_INET}, remote = local;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    inet_pton(AF_INET, server.host.c_str(), &remote.sin_addr);
    remote.sin_port = htons(server.port);
    const timeval patience{.tv_sec = 10, .tv_usec = 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    bool shaken = false;
    if (bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
        connect(socket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0) {
        SSL_CTX* tls = SSL_CTX_new(TLS_client_method());
        SSL* link = SSL_new(tls);
        SSL_set_fd(link, socket);
        shaken = SSL_connect(link) == 1;
        SSL_free(link);
        SSL_CTX_free(tls);
    }
    close(socket);
    return shaken;
}

/// One of a crowd's links: it may be turned away or cut, which a crowd takes in its stride.
class CrowdLink {
public:
    CrowdLink(const Address& server, const std::string& from) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in local{.sin_family = AF_INET}, remote = local;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        inet_pton(AF_INET, server.host.c_str(), &remote.sin_addr);
        remote.sin_port = htons(server.port);
        const timeval patience{.tv_sec = 20, .tv_usec = 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        SSL_set_fd(tls_, socket_);
        open_ = bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                connect(socket_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0 &&
                SSL_connect(tls_) == 1;
    }
    ~CrowdLink() {
        SSL_free(tls_);
        SSL_CTX_free(context_);
        close(socket_);
    }
    CrowdLink(const CrowdLink&) = delete;

    /// The answer to a login, empty when it was not answered.
    std::string tryPassword(const std::string& userName) {
        return ask("authenticate", {{"userName", userName}, {"password", "guess"}});
    }

    /// The answer, empty when it was not answered.
    std::string ask(std::string_view kind, Json::Members body) {
        const std::string message =
            Json::object({{"id", 1}, {"kind", kind}, {"body", Json::object(std::move(body))}}).dump();
        std::string frame;
        for (const int shift : {24, 16, 8, 0}) frame += static_cast<char>(message.size() >> shift);
        frame += message;
        char length[4];
        open_ = open_ && SSL_write(tls_, frame.data(), static_cast<int>(frame.size())) > 0 && read(length, 4);
        if (!open_) return {};
        std::size_t size = 0;
        for (const char byte : length) size = size << 8 | static_cast<unsigned char>(byte);
        std::string answer(size, 0);
        open_ = read(answer.data(), size);
        return open_ ? answer : std::string();
    }

private:
    bool read(char* bytes, std::size_t size) {
        for (std::size_t done = 0; done < size;) {
            const int count = SSL_read(tls_, bytes + done, static_cast<int>(size - done));
            if (count <= 0) return false;
            done += count;
        }
        return true;
    }

    int socket_;
    SSL_CTX* context_ = SSL_CTX_new(TLS_client_method());
    SSL* tls_ = SSL_new(context_);
    bool open_ = false;
};

TEST(Crowds, HandshakesTakeNoTimeFromTheServingThread) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    ServerProcess process(home.path());
    TlsConnector connector(process.address(), home.file("known_servers"));
    TestClient ann(connector, {.userName = "Ann"});

    // Each address well within the connections that it may open at once.
    constexpr int kAddresses = 40, kEach = 5;
    const double before = servingThreadSeconds(process.pid());
    std::atomic<int> shaken = 0;
    {
        std::vector<std::jthread> crowd;
        for (int i = 0; i < kAddresses; ++i) {
            crowd.emplace_back([&, i] {
                for (int link = 0; link < kEach; ++link)
                    shaken += shakeHands(process.address(), fmt::format("127.0.12.{}", i + 1));
            });
        }
    }
    const double perHandshake = (servingThreadSeconds(process.pid()) - before) / shaken;
    EXPECT_EQ(shaken, kAddresses * kEach);
    // A handshake's key exchange and signature cost some 4 ms; taking the connection in and handing it over costs
    // the serving thread some 0.2 ms.
    EXPECT_LT(perHandshake, 0.0015) << "seconds of the serving thread for each handshake";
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
    constexpr int kCrowd = 270, kFreeFailures = 5;
    std::atomic<bool> crowding = true;
    std::atomic<int> fresh = 0;
    std::vector<std::jthread> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        crowd.emplace_back([&] {
            while (crowding) {
                const int n = fresh++;
                CrowdLink link(process.address(),
                               fmt::format("127.{}.{}.{}", 20 + n / 62500, n / 250 % 250, n % 250 + 1));
                // Only a failure counts: a refusal is tried again a moment later.
                for (int failed = 0; failed < kFreeFailures && crowding;) {
                    const std::string answer = link.tryPassword(fmt::format("Nobody{}", n));
                    if (answer.empty()) break;
                    if (answer.find("UNRECOGNISED") != std::string::npos) {
                        ++failed;
                    } else {
                        std::this_thread::sleep_for(10ms);
                    }
                }
            }
        });
    }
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
    crowding = false;
    process.kill();
    crowd.clear();
    EXPECT_EQ(refusals, std::vector<std::string>());
    EXPECT_GT(fresh, kCrowd);
}

TEST(Crowds, ANewcomerRegistersWhileAnAddressCrowdRegistersAsFastAsItIsAnswered) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    ServerProcess process(home.path());

    // Each address far within its own allowance and its network's, as the crowd is spread over six /24s; together
    // they ask for far more than the 5 a second that all addresses share.
    constexpr int kCrowd = 60, kNewcomers = 10;
    std::atomic<bool> crowding = true;
    std::atomic<int> names = 0, registered = 0;
    std::vector<std::jthread> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        crowd.emplace_back([&, i] {
            while (crowding) {
                CrowdLink link(process.address(), fmt::format("127.0.{}.{}", 30 + i / 10, i % 10 + 1));
                while (crowding) {
                    const std::string answer = link.ask(
                        "register",
                        {{"userName", fmt::format("Crowd{}", names++)}, {"password", "crowd"}, {"displayName", ""}});
                    if (answer.empty()) break;
                    registered += answer.find("userId") != std::string::npos;
                }
            }
        });
    }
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
    crowding = false;
    process.kill();
    crowd.clear();
    EXPECT_GE(through, 7) << "of " << kNewcomers << "; refused: " << fmt::format("{}", fmt::join(refusals, ", "));
    // The crowd did take what all addresses share: its first 50 at once, then some 5 a second.
    EXPECT_GT(registered, 80);
}

}  // namespace
}  // namespace hw
