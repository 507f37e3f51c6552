// Any bytes as what clients write on TLS links to the server's listener, over loopback. An input is a string of
// commands, each a byte that chooses what it is and the bytes it takes after it: bytes written on a link in TLS
// records of a chosen size, which the frame reader cuts into messages; a run of KeyUpdates, asking for the server's
// or not; bytes written under TLS, straight on the socket, which the server reads as a broken record or an alert;
// the client's close_notify; another link, with its handshake, half of one or none, so that several links at once
// meet the listener's bounds and its eviction; and a read of what the server has sent. Whatever the links bring, the
// server neither crashes nor logs an error, and once the clients end their side it closes every link within the
// longest time that its settings give a link.

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/net/event_loop.hpp"
#include "platform/net/tls_listener.hpp"
#include "server/server.hpp"

namespace {

using namespace hw;

/// Links of one address as often as the fuzzer likes, and few of them, so that the inputs' links fill the strangers'
/// share and every slot, and newcomers push others out. The time to log in is long enough for a busy machine's
/// handshakes.
const char* const kSettings = R"({
    "links": {"most": 6, "mostStrangers": 4, "mostPerAddress": 1000, "secondsToLogIn": 30},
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
    LinkLimits limits = server.linkLimits();
    TlsListener listener{loop, {"127.0.0.1", 0}, home + "/identity.pem", server, limits};
    /// The longest that the server lets a link be, whatever it does: its time to log in, to say something, and to
    /// finish a message. A little more is given for a busy machine.
    timeval patience = [this] {
        const auto longest = std::max({limits.toLogIn, limits.silence, limits.withinMessage});
        return timeval{.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(longest).count() + 5, .tv_usec = 0};
    }();
};

Listening* listening = nullptr;
SSL_CTX* tls = nullptr;

/// An error logged is a fault found, as in the dispatcher's target.
const Log::Listener faults([](Log::Level level, std::string_view line) {
    if (level != Log::Level::Error) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::abort();
});

/// The bytes of one input, taken from the front; past the end every byte reads as zero.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    /// As many bytes as the next two say, or what is left.
    std::string_view block() {
        const std::size_t asked = next() << 8 | next();
        const std::size_t length = std::min(asked, size_ - std::min(at_, size_));
        const std::string_view taken(reinterpret_cast<const char*>(data_) + at_, length);
        at_ += length;
        return taken;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

/// One client's link: a socket, and TLS over it once its handshake is done.
struct Client {
    int socket = -1;
    SSL* link = nullptr;
    bool writable = true;

    ~Client() {
        if (link) SSL_free(link);
        if (socket >= 0) ::close(socket);
    }
};

bool connectSocket(Client& client) {
    client.socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(listening->listener.address().port)};
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    setsockopt(client.socket, SOL_SOCKET, SO_RCVTIMEO, &listening->patience, sizeof listening->patience);
    setsockopt(client.socket, SOL_SOCKET, SO_SNDTIMEO, &listening->patience, sizeof listening->patience);
    return connect(client.socket, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
}

bool handshake(Client& client) {
    client.link = SSL_new(tls);
    SSL_set_fd(client.link, client.socket);
    if (SSL_connect(client.link) == 1) return true;
    SSL_free(std::exchange(client.link, nullptr));
    return false;
}

/// The input's first link. A busy machine may now and then let a handshake fail, so it is tried a few times.
std::unique_ptr<Client> firstLink() {
    constexpr int kTries = 5;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto client = std::make_unique<Client>();
        if (connectSocket(*client) && handshake(*client)) return client;
    }
    return nullptr;
}

/// Reads what the server has sent so far, without waiting for more: a record may hold no data, such as a ticket or a
/// KeyUpdate, and a read that waited would then wait for the server's time to give up on the link.
void readWaiting(Client& client) {
    const int flags = fcntl(client.socket, F_GETFL);
    fcntl(client.socket, F_SETFL, flags | O_NONBLOCK);
    char buffer[4096];
    while ((client.link ? SSL_read(client.link, buffer, sizeof buffer)
                        : static_cast<int>(recv(client.socket, buffer, sizeof buffer, 0))) > 0) {
    }
    fcntl(client.socket, F_SETFL, flags);
}

/// Ends the client's side and reads until the server closes the link; false when it has not in time.
bool closedInTime(Client& client) {
    if (client.link && client.writable) SSL_shutdown(client.link);
    ::shutdown(client.socket, SHUT_WR);
    char buffer[4096];
    int read = 0;
    do {
        read = client.link ? SSL_read(client.link, buffer, sizeof buffer)
                           : static_cast<int>(recv(client.socket, buffer, sizeof buffer, 0));
    } while (read > 0);
    return !(read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

/// Record sizes: one byte, a few, a frame's length alone, and up to the largest that TLS carries.
constexpr std::size_t kRecordSizes[] = {1, 3, 4, 64, 1000, 16384};
/// So many links at once at most, beyond the listener's six.
constexpr std::size_t kMostLinks = 8;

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
    SSL_CTX_set_min_proto_version(tls, TLS1_3_VERSION);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::unique_ptr<Client>> clients;
    clients.push_back(firstLink());
    if (!clients.back()) std::abort();  // the listener takes no one in any more
    Bytes input(data, size);
    while (!input.empty()) {
        const std::uint8_t command = input.next();
        Client& client = *clients[input.next() % clients.size()];
        switch (command % 8) {
            case 0:
            case 1: {
                const std::size_t record = kRecordSizes[input.next() % std::size(kRecordSizes)];
                const std::string_view bytes = input.block();
                for (std::size_t at = 0; at < bytes.size() && client.link && client.writable; at += record) {
                    const int length = static_cast<int>(std::min(record, bytes.size() - at));
                    client.writable = SSL_write(client.link, bytes.data() + at, length) == length;
                }
                break;
            }
            case 2: {
                const int updates = 1 + input.next() % 64;
                const int asked = input.next() & 1 ? SSL_KEY_UPDATE_REQUESTED : SSL_KEY_UPDATE_NOT_REQUESTED;
                for (int i = 0; i < updates && client.link && client.writable; ++i) {
                    client.writable = SSL_key_update(client.link, asked) == 1 && SSL_do_handshake(client.link) == 1;
                }
                break;
            }
            case 3: {
                // Under TLS: a record that fails its check, or one in the clear, such as an alert.
                const std::string_view bytes = input.block();
                if (client.writable) client.writable = ::send(client.socket, bytes.data(), bytes.size(), 0) >= 0;
                break;
            }
            case 4:
                if (client.link && client.writable) SSL_shutdown(client.link);
                client.writable = false;
                break;
            case 5: {
                if (clients.size() >= kMostLinks) break;
                auto another = std::make_unique<Client>();
                if (!connectSocket(*another)) break;
                // Some of a handshake, and no more: the listener holds the link among its strangers.
                if (const std::uint8_t how = input.next(); how & 1) {
                    handshake(*another);
                } else if (how & 2) {
                    const std::string_view bytes = input.block();
                    ::send(another->socket, bytes.data(), bytes.size(), 0);
                }
                clients.push_back(std::move(another));
                break;
            }
            default: readWaiting(client);
        }
    }
    for (const auto& client : clients) {
        if (!closedInTime(*client)) std::abort();
    }
    return 0;
}
