// Any bytes as what a client writes on a TLS link to the server's listener, over loopback: the frame reader cuts them
// into messages or closes the link, and whatever the messages are, the server neither crashes nor logs an error. The
// client then ends its side, and the server must close the link in time.

#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/base/log.hpp"
#include "platform/net/event_loop.hpp"
#include "platform/net/tls_listener.hpp"
#include "server/server.hpp"

namespace {

using namespace hw;

/// A link of one input at a time, from one address, as often as the fuzzer likes. The handshake keeps the time to log
/// in, which a busy machine may take up.
const char* const kSettings = R"({
    "links": {"mostPerAddress": 1000, "secondsToLogIn": 30},
    "admission": {"allowances": {"newConnections": {"block": {"most": 1e9, "perSecond": 1e9}}}}
})";

/// A server and its listener on loopback, on a thread of their own.
struct Listening {
    Listening() { loop.runInBackground(); }
    ~Listening() { loop.stop(); }

    std::string home = [] {
        std::string folder = std::filesystem::temp_directory_path() / "hearthwall-frames-XXXXXX";
        return std::string(mkdtemp(folder.data()));
    }();
    EventLoop loop;
    server::Server server{loop, {.threaded = false, .passwordCost = 4, .settings = Json::parse(kSettings)}};
    TlsListener listener{loop, {"127.0.0.1", 0}, home + "/identity.pem", server, server.linkLimits()};
};

Listening* listening = nullptr;
SSL_CTX* tls = nullptr;

/// An error logged is a fault found, as in the dispatcher's target.
const Log::Listener faults([](Log::Level level, std::string_view line) {
    if (level != Log::Level::Error) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::abort();
});

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::signal(SIGPIPE, SIG_IGN);
    Log::setPrintedLevel(Log::Level::Error);
    listening = new Listening;  // for the whole run: a server cannot be stopped in the middle of a handshake
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(listening->home, ignored);
    });
    tls = SSL_CTX_new(TLS_client_method());
    return 0;
}

namespace {

/// A TLS link to the listener, or none. A busy machine may now and then let a handshake fail, and the listener may
/// still count the link of the input before, so it is tried a few times.
SSL* connectToServer(int& socket) {
    constexpr int kTries = 5;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(listening->listener.address().port)};
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        // The server closes a link whose other side has ended at once; a minute is a link that it has lost.
        const timeval patience{.tv_sec = 60, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        if (connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
            SSL* link = SSL_new(tls);
            SSL_set_fd(link, socket);
            if (SSL_connect(link) == 1) return link;
            SSL_free(link);
        }
        ::close(socket);
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int socket = -1;
    SSL* link = connectToServer(socket);
    if (!link) std::abort();  // the listener takes no one in any more
    if (size > 0) SSL_write(link, data, static_cast<int>(size));
    SSL_shutdown(link);
    ::shutdown(socket, SHUT_WR);
    char buffer[4096];
    int read = 0;
    while ((read = SSL_read(link, buffer, sizeof buffer)) > 0) {
    }
    const bool timedOut = read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    SSL_free(link);
    ::close(socket);
    if (timedOut) std::abort();
    return 0;
}
