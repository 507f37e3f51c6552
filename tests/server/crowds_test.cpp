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

}  // namespace
}  // namespace hw
