// 200 players on loopback TLS, each saving five times a second to a database on disk; the memory that
// 1,000 players hold who ask and never read; an honest login while 100 links from ten other addresses
// guess passwords, and while 240 addresses register accounts as fast as they are let; and a player on a
// slow line in a town of seats that flood it with hellos and a world team with a chatter who goes on and on; and a
// player whose game stops reading for a while as a stranger floods it with friend requests and matchmaking; and a
// player's saves while accounts ask for kingdom names of 60 KB of marks, and while accounts read their own inventories;
// and a player's logins while accounts log in again and again from home; and a player's saves while a link asks for new
// keys again and again, and while accounts send kinds that the server does not serve; and the boss gauge of a public
// hunt after a stranger's reports of deaths, beside its quiet twin.

#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/net/tls_connector.hpp"
#include "platform/net/tls_listener.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/server.hpp"
#include "support/crowds.hpp"
#include "support/guesser.hpp"
#include "support/loopback.hpp"
#include "support/stalling_link.hpp"
#include "support/test_client.hpp"
#include "support/test_server.hpp"

namespace hw {
namespace {

using Clock = std::chrono::steady_clock;

/// For the benches that make many accounts, and play them, from few addresses, which the server's own limits by
/// address would refuse. Each account is held to its own allowances still.
Json unlimitedRegistrations() {
    return Json::parse(
        R"({"admission": {"allowances": {"registrations": {"block": {"most": 1e6}, "network": {"most": 1e6},
                                                            "everyone": {"most": 1e6, "perSecond": 1e6}},
                                         "registrationsOfADay": {"network": {"most": 1e6}},
                                         "requests": {"block": {"most": 1e9, "perSecond": 1e9}},
                                         "answers": {"block": {"most": 1e12, "perSecond": 1e12}},
                                         "saveWrites": {"block": {"most": 1e12, "perSecond": 1e12}},
                                         "checks": {"block": {"most": 1e6, "perMinute": 1e6}}}}})");
}

/// How a bench's server is made; what is not given is as the server ships.
struct Setup {
    int passwordCost = server::Options{}.passwordCost;
    Json settings = Json::object();
    /// Links from one address, and new links that one block may open at once, in place of the settings' own; 0
    /// keeps those.
    int linksPerAddress = 0;
    int newLinks = 0;
    /// Served on a thread of its own from the start; otherwise the caller runs the loop.
    bool inBackground = true;
    /// Fills the database before the server opens it.
    std::function<void(server::Database&)> prepare;
};

/// A server over TLS on a loopback port, with its database and its identity in a folder of their own, that stops
/// serving when it ends unless it was stopped before.
class BenchServer {
public:
    explicit BenchServer(const Setup& setup = {})
        : server(
              loop,
              {.databaseFile = prepared(home, setup), .passwordCost = setup.passwordCost, .settings = setup.settings}),
          listener_(loop, {"127.0.0.1", 0}, home.file("identity.pem"), server, limits(server, setup)) {
        std::signal(SIGPIPE, SIG_IGN);  // a link that the server has closed may be written to once more
        if (setup.inBackground) loop.runInBackground();
    }
    ~BenchServer() { stop(); }

    Address address() const { return listener_.address(); }
    int port() const { return address().port; }
    std::string file(const std::string& name) const { return home.file(name); }
    /// Made when first asked for, so that a server that only listens runs no thread for it.
    TlsConnector& connector() {
        if (!connector_) connector_.emplace(address(), file("known_servers"));
        return *connector_;
    }
    /// Prepares the account, with the seed's password, on a link that is closed again.
    void seed(const std::string& userName) { TestClient(connector(), AccountSeed{.userName = userName}); }
    /// So many players, one after the other, each logged in to an account of its own: the name and a number. They
    /// share the players' connector unless they are given one.
    std::vector<std::unique_ptr<TestClient>> players(std::string_view name, int count, TlsConnector* on = nullptr) {
        std::vector<std::unique_ptr<TestClient>> players;
        for (int i = 0; i < count; ++i) {
            players.push_back(std::make_unique<TestClient>(on ? *on : connector(),
                                                           AccountSeed{.userName = fmt::format("{}{}", name, i)}));
        }
        return players;
    }
    /// The processor time that the serving thread has taken so far, in seconds.
    double servingSeconds() {
        std::promise<double> taken;
        loop.post([&taken] {
            timespec time{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
            taken.set_value(static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9);
        });
        return taken.get_future().get();
    }
    /// Serves no more; the database stays open until the end.
    void stop() { loop.stop(); }

    const TemporaryFolder home;
    EventLoop loop;
    server::Server server;

private:
    static std::string prepared(const TemporaryFolder& home, const Setup& setup) {
        const std::string file = home.file("server.db");
        if (setup.prepare) {
            server::Database db(file);
            setup.prepare(db);
        }
        return file;
    }
    static LinkLimits limits(const server::Server& server, const Setup& setup) {
        LinkLimits limits = server.linkLimits();
        if (setup.linksPerAddress > 0) limits.linksPerAddress = setup.linksPerAddress;
        if (setup.newLinks > 0) limits.newLinks.most = setup.newLinks;
        return limits;
    }

    const TlsListener listener_;
    std::optional<TlsConnector> connector_;
};

/// So many threads, each doing its part with its own number until they are told to stop. Stopping tells them all
/// first and then waits for each to end what it is doing, and going stops them if they have not stopped yet.
class Threads {
public:
    Threads(int count, const std::function<void(std::stop_token, int)>& part) {
        for (int i = 0; i < count; ++i) threads_.emplace_back(part, i);
    }
    ~Threads() { stop(); }

    void stop() {
        for (std::jthread& thread : threads_) thread.request_stop();
        threads_.clear();
    }

private:
    std::vector<std::jthread> threads_;
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The wait at a percentile of waits in order.
double at(const std::vector<double>& waits, int percent) {
    return waits[waits.size() * percent / 100];
}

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
            client.session.send(BackendRequest::event("SetInventory", {{"NickName", place}, {"Item", item}}),
                                [&waits, since = due(sent)](const BackendAnswer& answer) {
                                    if (answer.hasErrors()) throw std::runtime_error(answer.errorText());
                                    waits.push_back(millisecondsSince(since));
                                });
        }
        for (const auto& client : clients) client->poll();
    }
    return waits;
}

/// The players come and go on a connector of their own, which waits for their last words: their logging out is
/// in the database's log by the time it is measured.
std::vector<double> play(BenchServer& bench) {
    TlsConnector connector(bench.address(), bench.file("known_servers"));
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<TestClient>(connector, AccountSeed{.userName = fmt::format("Hero{}", i)}));
    }
    return measure(clients);
}

constexpr int kStalledLinks = 1000;
/// Each asks for more than a link may leave unsent, and never reads.
constexpr int kStalledAsks = 3000;

/// From one of 20 loopback addresses, so that the cap per address holds them all.
BIO* stalledLink(SSL_CTX* tls, const Address& server, int number) {
    // The reader's own buffer takes in next to nothing.
    const int socket = connectFrom(fmt::format("127.0.0.{}", 2 + number % 20), server, 4096);
    if (socket < 0) throw std::runtime_error("connect");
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
        // They come all at once, from fewer addresses than they would in the wild.
        BenchServer bench({.passwordCost = 4,
                           .settings = unlimitedRegistrations(),
                           .newLinks = kStalledLinks,
                           .inBackground = false});
        const int port = bench.port();
        if (write(ends[1], &port, sizeof port) != sizeof port) _exit(1);
        bench.loop.run();
        _exit(0);
    }
    int port = 0;
    if (read(ends[0], &port, sizeof port) != sizeof port) throw std::runtime_error("no server");
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* tls = SSL_CTX_new(TLS_client_method());
    std::vector<BIO*> links;
    for (int i = 0; i < kStalledLinks; ++i) links.push_back(stalledLink(tls, {"127.0.0.1", port}, i));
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

/// More logins of one account from one address in a row than the allowance of checks lets a player make, for the
/// benches that time many of them.
Json manyHonestLogins() {
    return Json::parse(
        R"({"admission": {"allowances": {"checks": {"account": {"most": 100}, "block": {"most": 100}}}}})");
}

/// The milliseconds of each of Ann's logins, one after another, each on a new link, with the real cost of a password
/// check, while so many threads each do their part to the server from `settle` after they began.
std::vector<double> honestLoginsBeside(int threads, std::chrono::milliseconds settle,
                                       const std::function<void(std::stop_token, int, const Address&)>& part) {
    BenchServer bench({.settings = manyHonestLogins()});
    bench.seed("Ann");
    Threads crowd(threads, [&](std::stop_token stop, int i) { part(stop, i, bench.address()); });
    std::this_thread::sleep_for(settle);
    std::vector<double> waits;
    for (int i = 0; i < kHonestLogins; ++i) {
        TestClient ann(bench.connector());
        const auto start = Clock::now();
        if (ann.ask(BackendRequest::authentication("Ann", "open sesame")).hasErrors())
            throw std::runtime_error("the honest login was refused");
        waits.push_back(millisecondsSince(start));
    }
    // They end with their links, whose last answers the server still sends.
    crowd.stop();
    return waits;
}

/// The milliseconds of each honest login while the guessers try Ann's password.
std::vector<double> loginWhileGuessed() {
    return honestLoginsBeside(kGuessers, std::chrono::milliseconds(500),
                              [](std::stop_token stop, int i, const Address& server) {
                                  Guesser guesser(server, fmt::format("127.0.2.{}", i % kGuessingAddresses + 1));
                                  for (int guess = 0; !stop.stop_requested(); ++guess)
                                      guesser.tryPassword("Ann", fmt::format("guess {}", guess));
                              });
}

constexpr int kFailingAddresses = 300;
constexpr int kFreeFailures = 5;
constexpr int kSpacedLogins = 8;

struct SpacedLogins {
    std::vector<double> waits;  ///< of those that got in, in milliseconds
    int refused = 0;
};

/// The milliseconds of each of Ann's logins a second apart, from home or each from a new address of a network of its
/// own, and how many were refused or cut.
SpacedLogins spacedLogins(BenchServer& bench, bool fromHome, int first) {
    SpacedLogins logins;
    for (int i = 0; i < kSpacedLogins; ++i) {
        const auto start = Clock::now();
        bool in = false;
        if (fromHome) {
            TestClient ann(bench.connector());
            in = !ann.ask(BackendRequest::authentication("Ann", "open sesame")).hasErrors();
        } else {
            in = Guesser(bench.address(), fmt::format("127.0.{}.1", first + i), Guesser::Refusal::Expected)
                     .tryPassword("Ann", "open sesame")
                     .isNull();
        }
        if (in) {
            logins.waits.push_back(millisecondsSince(start));
        } else {
            ++logins.refused;
        }
        std::this_thread::sleep_until(start + std::chrono::seconds(1));
    }
    std::ranges::sort(logins.waits);
    return logins;
}

/// A player's logins from its own address, a second apart, with the real cost of a password check, while as many
/// addresses each spend their free failures on unknown names and make way for a fresh one.
SpacedLogins loginWhileAddressesFail() {
    BenchServer bench;
    bench.seed("Ann");
    FailingCrowd crowd(bench.address(), kFailingAddresses, kFreeFailures);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    SpacedLogins logins;
    for (int i = 0; i < kSpacedLogins; ++i) {
        const auto start = Clock::now();
        TestClient ann(bench.connector());  // which leaves as the next login begins
        if (ann.ask(BackendRequest::authentication("Ann", "open sesame")).hasErrors()) {
            ++logins.refused;
        } else {
            logins.waits.push_back(millisecondsSince(start));
        }
        std::this_thread::sleep_until(start + std::chrono::seconds(1));
    }
    std::ranges::sort(logins.waits);
    crowd.stop();
    bench.stop();  // the crowd's links end quickly once the server has gone
    return logins;
}

constexpr int kHelloFlooders = 8;
constexpr int kHellosPerSecond = 190;
constexpr int kChatLinesPerSecond = 2200;
constexpr double kVictimBytesPerSecond = 256 * 1024;
constexpr auto kFloodTime = std::chrono::seconds(20);

/// A player's link that reads no faster than a slow line, from an address of its own.
class SlowLink {
public:
    SlowLink(SSL_CTX* tls, const Address& server) {
        const int socket = connectFrom("127.0.3.1", server, 64 * 1024);
        if (socket < 0) throw std::runtime_error("connect");
        link_ = BIO_push(BIO_new_ssl(tls, 1), BIO_new_socket(socket, BIO_CLOSE));
    }
    ~SlowLink() { BIO_free_all(link_); }

    void ask(const BackendRequest& request) {
        send(Json::object({{"id", ++asked_}, {"kind", request.kind}, {"body", request.body}}).dump());
    }
    void send(const std::string& message) {
        const std::string frame = framed(message);
        BIO_write(link_, frame.data(), static_cast<int>(frame.size()));
    }
    /// What has come until the words have.
    std::string readUntil(std::string_view words) {
        char buffer[4096];
        for (int size = 0;
             read_.find(words) == std::string::npos && (size = BIO_read(link_, buffer, sizeof buffer)) > 0;)
            read_.append(buffer, size);
        return read_;
    }
    /// Reads at the slow pace until the server closes the link or the time is up, and tells when that was.
    Clock::time_point drain(Clock::time_point until) {
        const int socket = static_cast<int>(BIO_get_fd(link_, nullptr));
        const timeval patience{.tv_sec = 0, .tv_usec = 100'000};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        const auto start = Clock::now();
        double taken = 0;
        char buffer[4096];
        for (auto now = start; now < until; now = Clock::now()) {
            const double allowed = std::chrono::duration<double>(now - start).count() * kVictimBytesPerSecond;
            if (taken >= allowed) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            errno = 0;
            const int size = BIO_read(link_, buffer, sizeof buffer);
            if (size <= 0 && errno != EAGAIN) return now;
            taken += std::max(size, 0);
        }
        return until;
    }

private:
    BIO* link_;
    int asked_ = 0;
    std::string read_;
};

struct Flood {
    double victimSeconds = 0;
    int floodersCut = 0;
    double rosterKilobytesPerSecond = 0;  ///< that a reader in the town is sent
    double chatLinesPerSecond = 0;        ///< that a member of the world team is sent
};

/// A victim reading at a slow line's pace, in a town where 8 seats send hellos and in a world team where one
/// chatter goes on and on.
Flood victimOfFlood() {
    BenchServer bench({.passwordCost = 4, .linksPerAddress = kClients, .newLinks = kClients});
    const std::string world = "WORLDTEAMBench0";

    TestClient chatter(bench.connector(), AccountSeed{.userName = "Chatter"});
    chatter.ask(BackendRequest::createTeam(world, world, world));
    // Reads all that it is sent, and counts it.
    TestClient watcher(bench.connector(), AccountSeed{.userName = "Watcher"});
    watcher.ask(BackendRequest::joinTeam(world, world));
    watcher.joinMatch(match_code::kTown, "Kingdom0");
    double rosterBytes = 0, chatLines = 0;
    std::vector<std::unique_ptr<TestClient>> flooders = bench.players("Loud", kHelloFlooders);
    for (const auto& flooder : flooders) flooder->joinMatch(match_code::kTown, "Kingdom0");

    SSL_CTX* tls = SSL_CTX_new(TLS_client_method());
    SlowLink login(tls, bench.address());
    login.ask(BackendRequest::registration("Victim", "open sesame", "Victimland"));
    login.ask(BackendRequest::authentication("Victim", "open sesame"));
    login.ask(BackendRequest::joinTeam(world, world));
    login.ask(BackendRequest::matchmaking(match_code::kTown, "Kingdom0", 0));
    const std::string found = login.readUntil("\"accessToken\"");
    const auto token = Json::tryParse(found.substr(found.rfind("{\"push\""))).value_or(Json())["body"]["accessToken"];
    SlowLink relay(tls, bench.address());
    relay.send(Json::object({{"relayToken", token}}).dump());
    relay.send(RelayMessage{.packet = {.opCode = op::kHello, .data = {"9:Victim"}, .targets = {kRelayPeer}}}.encode());

    const auto start = Clock::now(), until = start + kFloodTime;
    Clock::time_point loginEnd = until, relayEnd = until;
    std::jthread loginReader([&] { loginEnd = login.drain(until); });
    std::jthread relayReader([&] { relayEnd = relay.drain(until); });
    for (std::int64_t tick = 0; Clock::now() < until; ++tick) {
        const auto due = start + std::chrono::microseconds(tick * 1'000'000 / kChatLinesPerSecond);
        std::this_thread::sleep_until(due);
        chatter.session.send(BackendRequest::teamChat(world, world, fmt::format("line {} of the flood", tick)));
        if (tick % (kChatLinesPerSecond / kHellosPerSecond) == 0) {
            for (const auto& flooder : flooders) {
                if (flooder->relay.ready())
                    flooder->sendToRelay(op::kHello, {fmt::format("{}:Loud", *flooder->relay.peerId())});
            }
        }
        if (tick % 20 == 0) {
            watcher.poll();
            for (const RelayPacket& packet : watcher.packets)
                rosterBytes += packet.opCode == op::kHello ? packet.size : 0;
            chatLines += static_cast<double>(watcher.chat.size());
            watcher.packets.clear();
            watcher.chat.clear();
            chatter.poll();
            chatter.chat.clear();
            for (const auto& flooder : flooders) {
                flooder->poll();
                flooder->packets.clear();
            }
        }
    }
    loginReader.join();
    relayReader.join();
    const double seconds = std::chrono::duration<double>(kFloodTime).count();
    Flood flood{.victimSeconds = std::chrono::duration<double>(std::min(loginEnd, relayEnd) - start).count(),
                .rosterKilobytesPerSecond = rosterBytes / 1024 / seconds,
                .chatLinesPerSecond = chatLines / seconds};
    for (const auto& flooder : flooders) flood.floodersCut += !flooder->relay.ready();
    flooders.clear();
    SSL_CTX_free(tls);
    return flood;
}

constexpr int kTeamChatters = 40;
constexpr auto kTeamChatTime = std::chrono::seconds(10);
constexpr auto kTeamChatterPause = std::chrono::milliseconds(500);  ///< each within its own allowance of 2 a second

/// The lines a second that one member of a world team is sent while 40 others each chat as fast as their own
/// allowance lets them.
double teamChatToAMember() {
    BenchServer bench({.passwordCost = 4,
                       .settings = unlimitedRegistrations(),
                       .linksPerAddress = kTeamChatters + 1,
                       .newLinks = kTeamChatters + 1});
    const std::string world = "WORLDTEAMBench1";
    TestClient member(bench.connector(), AccountSeed{.userName = "Member"});
    member.ask(BackendRequest::createTeam(world, world, world));
    std::vector<std::unique_ptr<TestClient>> chatters = bench.players("Talker", kTeamChatters);
    for (const auto& chatter : chatters) chatter->ask(BackendRequest::joinTeam(world, world));
    member.poll();
    member.chat.clear();

    std::size_t lines = 0;
    const auto start = Clock::now(), until = start + kTeamChatTime;
    for (auto next = start; next < until; next += kTeamChatterPause) {
        for (const auto& chatter : chatters) chatter->session.send(BackendRequest::teamChat(world, world, "hail"));
        while (Clock::now() < next + kTeamChatterPause) {
            member.pollUntil([] { return false; }, 0.01);
            lines += member.chat.size();
            member.chat.clear();
            for (const auto& chatter : chatters) {
                chatter->poll();
                chatter->chat.clear();
            }
        }
    }
    return static_cast<double>(lines) / std::chrono::duration<double>(kTeamChatTime).count();
}

constexpr auto kStrangerFloodTime = std::chrono::seconds(10);
/// As while a scene loads, in the middle of the flood.
constexpr auto kVictimStall = std::chrono::seconds(4);
constexpr int kStrangersOfEachKind = 4;

struct StrangerFlood {
    int linksCut = 0;                   ///< of the victim's two, backend and relay
    double pushesPerSecond = 0;         ///< on the backend link
    double relayMessagesPerSecond = 0;  ///< on the relay link
};

/// Strangers who ask the victim for friendship and withdraw, and ask for a match in the victim's town, again and
/// again as fast as they are answered, while the victim's game reads, stops reading for a while and reads again.
StrangerFlood victimOfStranger() {
    BenchServer bench({.passwordCost = 4});
    StallingLink victim(bench.address(), "127.0.6.1");
    victim.ask("register", {{"userName", "Victim"}, {"password", "open sesame"}, {"displayName", "Victimland"}});
    const std::string id =
        victim.ask("authenticate", {{"userName", "Victim"}, {"password", "open sesame"}})["userId"].asString();
    victim.ask(BackendRequest::matchmaking(match_code::kTown, "Kingdom0", 0));
    victim.readUntil([&] { return victim.messages().back().find("accessToken") != std::string::npos; },
                     std::chrono::seconds(10));
    StallingLink relay(bench.address(), "127.0.6.1");
    relay.send(Json::object({{"relayToken", Json::parse(victim.messages().back())["body"]["accessToken"]}}).dump());
    relay.send(RelayMessage{.packet = {.opCode = op::kHello, .data = {"1:Victim"}, .targets = {kRelayPeer}}}.encode());
    const std::size_t alreadyRead = victim.messages().size();

    // Some ask for friendship and withdraw, the others ask for a match in the victim's town, each on its own.
    std::vector<std::unique_ptr<TestClient>> strangers;
    std::vector<std::vector<BackendRequest>> asks;
    for (int i = 0; i < kStrangersOfEachKind; ++i) {
        strangers.push_back(
            std::make_unique<TestClient>(bench.connector(), AccountSeed{.userName = fmt::format("Asker{}", i)}));
        asks.push_back({BackendRequest::event("friendRequest", {{"player_id", id}}),
                        BackendRequest::event("declineFriendRequest", {{"userId", id}})});
        strangers.push_back(
            std::make_unique<TestClient>(bench.connector(), AccountSeed{.userName = fmt::format("Seeker{}", i)}));
        asks.push_back({BackendRequest::matchmaking(match_code::kTown, "Kingdom0", 0)});
    }
    Threads floods(static_cast<int>(strangers.size()), [&](std::stop_token stop, int i) {
        TestClient& stranger = *strangers[i];
        const auto open = std::make_shared<int>(0);
        for (std::size_t sent = 0; !stop.stop_requested();) {
            for (; *open < 64; ++*open)
                stranger.session.send(asks[i][sent++ % asks[i].size()], [open](const BackendAnswer&) { --*open; });
            stranger.pollUntil([&] { return *open < 32 || stop.stop_requested(); }, 1);
        }
        stranger.pollUntil([&] { return *open == 0; }, 10);
    });
    const auto reading = (kStrangerFloodTime - kVictimStall) / 2;
    std::jthread relayReader([&] {
        relay.readFor(reading);
        std::this_thread::sleep_for(kVictimStall);
        relay.readFor(reading);
    });
    victim.readFor(reading);
    std::this_thread::sleep_for(kVictimStall);
    victim.readFor(reading);
    relayReader.join();
    floods.stop();

    StrangerFlood result;
    result.linksCut = victim.ask("ping", {}).has("errors") + relay.closed();
    const auto pushes =
        std::ranges::count_if(victim.messages().begin() + alreadyRead, victim.messages().end(),
                              [](const std::string& message) { return Json::parse(message).has("push"); });
    const double seconds = std::chrono::duration<double>(kStrangerFloodTime).count();
    result.pushesPerSecond = static_cast<double>(pushes) / seconds;
    result.relayMessagesPerSecond = static_cast<double>(relay.messages().size()) / seconds;
    return result;
}

constexpr int kRegisteringAddresses = 240;

/// The milliseconds of each honest login, with the server's own limits, while every one of the addresses registers
/// accounts on a link of its own as fast as it is answered.
std::vector<double> loginWhileRegistering() {
    return honestLoginsBeside(
        kRegisteringAddresses, std::chrono::seconds(1), [](std::stop_token stop, int i, const Address& server) {
            const std::string from = fmt::format("127.0.3.{}", i + 1);
            for (int round = 0; !stop.stop_requested(); ++round) {
                Guesser link(server, from);
                for (int made = 0; !stop.stop_requested(); ++made) {
                    const Json answer =
                        link.ask("register", {{"userName", fmt::format("Flood{}.{}.{}", i, round, made)},
                                              {"password", "pw"},
                                              {"displayName", ""}});
                    if (answer["errors"] == Json("closed")) break;
                }
            }
        });
}

constexpr int kHandshakingAddresses = 150;
constexpr double kHandshakesPerSecondEach = 5;

/// Addresses that each open a link so many times a second, finish the handshake and close it again: under each
/// address's own limit, and many together.
class HandshakeCrowd {
public:
    HandshakeCrowd(const Address& server, int addresses, double perSecond) {
        std::signal(SIGPIPE, SIG_IGN);
        for (int i = 0; i < addresses; ++i) {
            threads_.emplace_back([this, server, i, perSecond](std::stop_token stop) {
                SSL_CTX* tls = SSL_CTX_new(TLS_client_method());
                const auto period = std::chrono::microseconds(static_cast<std::int64_t>(1e6 / perSecond));
                // Spread over the period, so that the crowd does not come in waves.
                auto due = Clock::now() + period * i / kHandshakingAddresses;
                for (; !stop.stop_requested(); due += period) {
                    std::this_thread::sleep_until(due);
                    if (shakeHands(tls, server, fmt::format("127.0.{}.{}", 10 + i / 200, 1 + i % 200))) ++done_;
                }
                SSL_CTX_free(tls);
            });
        }
    }
    ~HandshakeCrowd() { threads_.clear(); }
    int done() const { return done_; }

private:
    static bool shakeHands(SSL_CTX* tls, const Address& server, const std::string& from) {
        const int socket = connectFrom(from, server);
        if (socket < 0) return false;
        const timeval patience{.tv_sec = 2, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        SSL* link = SSL_new(tls);
        SSL_set_fd(link, socket);
        const bool shaken = SSL_connect(link) == 1;
        SSL_free(link);
        close(socket);
        return shaken;
    }

    std::atomic<int> done_ = 0;
    std::vector<std::jthread> threads_;
};

/// A player's saves, as in the first figures, on a quiet server and then beside a load, each in order; with how much
/// of its own work a second the load got done meanwhile.
struct SavesBeside {
    std::vector<double> quiet, busy;
    double perSecond = 0;
    int cut = 0;  ///< the links of the load that the server cut off, where that is counted
    /// The serving thread's share of one core while the players saved alone and then beside the load, where that
    /// is measured.
    double servingQuiet = 0, servingBusy = 0;
};

std::vector<double> sorted(std::vector<double> waits) {
    std::ranges::sort(waits);
    return waits;
}

/// The players' saves, in order, beside a load that began a second before; `done` counts the load's work.
void measureBeside(std::vector<std::unique_ptr<TestClient>>& clients, SavesBeside& saves,
                   const std::function<double()>& done) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double before = done();
    const auto start = Clock::now();
    saves.busy = sorted(measure(clients));
    saves.perSecond = (done() - before) / std::chrono::duration<double>(Clock::now() - start).count();
}

/// The median and the 99th percentile of waits in order, as `server.NAME_median_ms` and `server.NAME_p99_ms`.
void printWaits(std::string_view name, const std::vector<double>& waits) {
    fmt::print("server.{}_median_ms {:.2f} ms\n", name, at(waits, 50));
    fmt::print("server.{}_p99_ms {:.2f} ms\n", name, at(waits, 99));
}

/// A player's saves, as in the first figures, on a quiet server and then while the crowd shakes hands.
SavesBeside savesWhileHandshaking() {
    BenchServer bench(
        {.passwordCost = 4, .settings = unlimitedRegistrations(), .linksPerAddress = kClients, .newLinks = kClients});
    std::vector<std::unique_ptr<TestClient>> clients = bench.players("Hero", kClients);
    SavesBeside saves{.quiet = sorted(measure(clients))};
    HandshakeCrowd crowd(bench.address(), kHandshakingAddresses, kHandshakesPerSecondEach);
    measureBeside(clients, saves, [&] { return crowd.done(); });
    return saves;
}

void printSavesWhileHandshaking() {
    const SavesBeside saves = savesWhileHandshaking();
    printWaits("save_quiet", saves.quiet);
    printWaits("save_while_handshaking", saves.busy);
    fmt::print("server.crowd_handshakes_per_s {:.0f} handshakes/s of {:.0f} asked\n", saves.perSecond,
               kHandshakingAddresses * kHandshakesPerSecondEach);
}

constexpr int kFullAccounts = 10;

/// Fills the account's three characters with the most that saves may hold: every kind of item up to its bound, and
/// every record at its longest.
void fillToTheBound(TestClient& client) {
    const auto padded = [](Json record, std::size_t size) {
        record.set("Pad", "");
        record.set("Pad", std::string(size - record.dump().size(), 'x'));
        return record;
    };
    const Json looks = Json::parse(R"({"type":"CharacterAttriBute","Job":1,"Gender":1})");
    for (const char* nickname : {"Second", "Third"}) {
        client.event(
            "Playerinfo",
            {{"CharacterAttriBute", looks}, {"General", "1/0/0/0/"}, {"NickName", client.nickname + nickname}});
    }
    const Json item = padded(Json::parse(R"({"type":"LighItemInfo","Name":"Sword"})"), 1024);
    const auto record = [&](const char* type) { return padded(Json::object({{"type", type}}), 8 * 1024); };
    const std::string text(1024, '1');
    for (const std::string& nickname : {client.nickname, client.nickname + "Second", client.nickname + "Third"}) {
        for (const char* kind : {"EQUIP", "INVENTORY", "ETC"}) {
            for (int slot = 0; slot < 400; ++slot) {
                const auto answer = client.ask(BackendRequest::event(
                    "SetInventory", {{"NickName", fmt::format("{}{}{}", nickname, kind, slot)}, {"Item", item}}));
                if (answer.hasErrors()) break;
            }
        }
        const Json::Members named{{"NickName", nickname}};
        const auto with = [&](Json::Members members) {
            members.insert(members.begin(), named.begin(), named.end());
            return members;
        };
        client.event("setSpell", with({{"SelectSpell", text}, {"Myspell", text}, {"Characteristic", text}}));
        client.event("setRelics", with({{"MyRelics", text}}));
        client.event("setGoods", with({{"Item", text}}));
        client.event("setCostume", with({{"Costume", record("SaveCostume")}}));
        client.event("setPart", with({{"Part", record("PartLevel")}}));
        client.event("setDefence", with({{"Army", record("Army")},
                                         {"Monster", record("Monster")},
                                         {"Tower", record("Tower")},
                                         {"TowerBatch", record("TowerBatch")},
                                         {"WisdomLevel", record("WisomSave")}}));
        client.event("setContent", with({{"Wave", 1},
                                         {"Stage", 1},
                                         {"PVPDeck", record("BatchSave")},
                                         {"RaidDeck", record("BatchSave")},
                                         {"Dayil", record("DayilContent")}}));
    }
}

constexpr int kProfileReaders = 4;

/// The players' saves while each reader asks what `askOf` gives it, again and again, as fast as it is answered and at
/// once again when refused or cut off, as a flooder would; with how many megabytes a second the readers got, and
/// how many times their links were lost.
void measureBesideReaders(std::vector<std::unique_ptr<TestClient>>& clients, SavesBeside& saves,
                          const std::vector<std::unique_ptr<TestClient>>& readers,
                          const std::function<BackendRequest(const TestClient&)>& askOf) {
    std::atomic<long> bytes = 0;
    std::atomic<int> lost = 0;
    Threads reading(static_cast<int>(readers.size()), [&](std::stop_token stop, int i) {
        const BackendRequest ask = askOf(*readers[i]);
        while (!stop.stop_requested()) {
            const BackendAnswer answer = readers[i]->ask(ask);
            if (!answer.hasErrors()) bytes += static_cast<long>(answer.scriptData.dump().size());
            if (answer.errorContains("LOST")) ++lost;
        }
    });
    measureBeside(clients, saves, [&] { return static_cast<double>(bytes) / (1 << 20); });
    reading.stop();  // they end with the read that they are waiting for
    saves.cut = lost;
}

/// The serving thread's share of one core while `work` runs.
double servingShare(BenchServer& bench, const std::function<void()>& work) {
    const double before = bench.servingSeconds();
    const auto start = Clock::now();
    work();
    return (bench.servingSeconds() - before) / std::chrono::duration<double>(Clock::now() - start).count();
}

/// A player's saves, as in the first figures, on a quiet server and then while a few accounts read the largest
/// profile as fast as they are answered, `settings` replacing the server's own.
SavesBeside savesWhileProfilesRead(const Json& settings) {
    BenchServer bench(
        {.passwordCost = 4, .settings = settings, .linksPerAddress = 2 * kClients, .newLinks = 2 * kClients});
    std::string profiled;
    {
        TestClient full(bench.connector(), AccountSeed{.userName = "Full"});
        fillToTheBound(full);
        profiled = full.userId();
    }
    std::vector<std::unique_ptr<TestClient>> clients = bench.players("Hero", kClients);
    std::vector<std::unique_ptr<TestClient>> readers = bench.players("Reader", kProfileReaders);
    SavesBeside saves{.quiet = sorted(measure(clients))};
    const auto ask = BackendRequest::event("GPI", {{"ID", profiled}, {"NickName", "Full"}});
    measureBesideReaders(clients, saves, readers, [&](const TestClient&) { return ask; });
    return saves;
}

void printSavesWhileProfilesRead() {
    // The full account makes far more saves in a row than a player does, to fill every slot.
    Json settings = unlimitedRegistrations();
    Json admission = settings["admission"], allowances = admission["allowances"];
    allowances.set("requests", Json::parse(R"({"account": {"most": 1e9, "perSecond": 1e9},
                                               "block": {"most": 1e9, "perSecond": 1e9}})"));
    admission.set("allowances", allowances);
    settings.set("admission", admission);
    const SavesBeside saves = savesWhileProfilesRead(settings);
    fmt::print("server.save_beside_profile_reads_quiet_median_ms {:.2f} ms\n", at(saves.quiet, 50));
    printWaits("save_while_profiles_read", saves.busy);
    fmt::print("server.profile_reads_answered_mb_per_s {:.1f} MB/s by {} accounts\n", saves.perSecond, kProfileReaders);
}

constexpr int kMarkNameSenders = 20;
/// "a" and 30,000 marks whose two classes alternate, 60 KB: the most that composition once took in square time.
constexpr int kMarkPairs = 15'000;

/// A player's saves, as in the first figures, on a quiet server and then while some accounts ask again and again for
/// kingdom names that are piles of marks.
SavesBeside savesWhileMarkNamesSent() {
    BenchServer bench({.passwordCost = 4,
                       .settings = unlimitedRegistrations(),
                       .linksPerAddress = 2 * kClients,
                       .newLinks = 2 * kClients});
    std::vector<std::unique_ptr<TestClient>> clients = bench.players("Hero", kClients);
    SavesBeside saves{.quiet = sorted(measure(clients))};
    {
        std::string name = "a";
        for (int i = 0; i < kMarkPairs; ++i) name += "\u0301\u0334";
        // Logged in one after the other, as one address may have only a few password checks under way.
        std::vector<std::unique_ptr<TestClient>> markers = bench.players("Marker", kMarkNameSenders);
        std::atomic<long> sent = 0;
        Threads senders(kMarkNameSenders, [&](std::stop_token stop, int i) {
            const auto ask = BackendRequest::event("DisplayChanage", {{"SetDisplayName", name}});
            for (; !stop.stop_requested(); ++sent) markers[i]->ask(ask);  // refused, and asked again at once
        });
        measureBeside(clients, saves, [&] { return static_cast<double>(sent); });
    }
    return saves;
}

void printSavesWhileMarkNamesSent() {
    const SavesBeside saves = savesWhileMarkNamesSent();
    printWaits("save_beside_mark_names_quiet", saves.quiet);
    printWaits("save_while_mark_names_sent", saves.busy);
    fmt::print("server.mark_names_answered_per_s {:.0f} names/s from {} accounts\n", saves.perSecond, kMarkNameSenders);
}

/// The database file's megabytes for each account filled to the bound.
double megabytesOfAFullAccount() {
    const TemporaryFolder home;
    std::uintmax_t empty = 0;
    {
        TestServer server(home.file("server.db"));
        { TestClient first(server, AccountSeed{.userName = "Empty"}); }
        empty = std::filesystem::file_size(home.file("server.db"));
        for (int i = 0; i < kFullAccounts; ++i) {
            TestClient client(server, AccountSeed{.userName = fmt::format("Full{}", i)});
            fillToTheBound(client);
        }
    }
    // Closed, the log is folded into the file.
    const auto full = std::filesystem::file_size(home.file("server.db"));
    return static_cast<double>(full - empty) / kFullAccounts / (1 << 20);
}

constexpr int kRegisteringCrowd = 60;
constexpr int kNewcomers = 10;

/// How many of the newcomers, one a second, each from an address of its own, register while as many addresses, each
/// within its own allowance and its network's, register as fast as they are answered.
int newcomerRegistrationsWhileACrowdRegisters(int crowdLinks, RegisteringCrowd::Addresses addresses) {
    BenchServer bench;
    std::optional<RegisteringCrowd> crowd;
    if (crowdLinks > 0) crowd.emplace(bench.address(), crowdLinks, addresses);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    int through = 0;
    for (int i = 0; i < kNewcomers; ++i) {
        const auto start = Clock::now();
        Guesser newcomer(bench.address(), fmt::format("127.0.40.{}", i + 1));
        through +=
            !newcomer
                 .ask("register",
                      {{"userName", fmt::format("Newcomer{}", i)}, {"password", "open sesame"}, {"displayName", ""}})
                 .has("errors");
        std::this_thread::sleep_until(start + std::chrono::seconds(1));
    }
    if (crowd) crowd->stop();
    bench.stop();  // the crowd's links end quickly once the server has gone
    return through;
}

constexpr int kFreshRegisteringCrowd = 240;

void printNewcomerRegistrations() {
    using Addresses = RegisteringCrowd::Addresses;
    fmt::print("server.newcomer_registrations_of_10_quiet {} of {}\n",
               newcomerRegistrationsWhileACrowdRegisters(0, Addresses::Lasting), kNewcomers);
    fmt::print("server.newcomer_registrations_of_10 {} of {} while {} addresses register\n",
               newcomerRegistrationsWhileACrowdRegisters(kRegisteringCrowd, Addresses::Lasting), kNewcomers,
               kRegisteringCrowd);
    fmt::print(
        "server.newcomer_registrations_of_10_beside_fresh_addresses {} of {} while {} fresh addresses register\n",
        newcomerRegistrationsWhileACrowdRegisters(kFreshRegisteringCrowd, Addresses::Fresh), kNewcomers,
        kFreshRegisteringCrowd);
}

void printSpacedLogins(std::string_view name, const SpacedLogins& logins) {
    const double median = logins.waits.empty() ? 0.0 : logins.waits[logins.waits.size() / 2];
    fmt::print("server.{}_median_ms {:.0f} ms\n", name, median);
    fmt::print("server.{}_refused {} of {}\n", name, logins.refused, kSpacedLogins);
}

constexpr int kHoldingNetworks = 50;
constexpr int kHoldersPerNetwork = 20;

/// Ann's logins, from home and from new addresses, beside a server of 1,000 links that a crowd's accounts hold, each
/// logged in and doing nothing, twenty from each of fifty networks. Cheap passwords, so that the crowd is made in
/// seconds; the quiet logins of the same run have the same.
void printLoginsWhileLinksHeld() {
    // A held link that does nothing is left alone, as a relay seat is, and Ann logs in more often than a player.
    const Json settings = Json::parse(R"({"links": {"secondsOfSilence": 3600}, "admission": {"allowances": {
        "registrations": {"block": {"most": 1e6}, "network": {"most": 1e6}, "everyone": {"most": 1e6, "perSecond": 1e6}},
        "checks": {"account": {"most": 1000}, "block": {"most": 100}}}}})");
    BenchServer bench({.passwordCost = 10, .settings = settings});
    bench.seed("Ann");
    const SpacedLogins quietHome = spacedLogins(bench, true, 0);
    const SpacedLogins quietNew = spacedLogins(bench, false, 200);

    std::mutex holding;
    std::vector<std::unique_ptr<Guesser>> held;
    {
        std::vector<std::jthread> makers;
        for (int network = 0; network < kHoldingNetworks; ++network) {
            makers.emplace_back([&, network] {
                for (int i = 0; i < kHoldersPerNetwork; ++i) {
                    const std::string name = fmt::format("Holder{}.{}", network, i);
                    auto link = std::make_unique<Guesser>(
                        bench.address(), fmt::format("127.2.{}.{}", network, i % 4 + 1), Guesser::Refusal::Expected);
                    link->ask("register", {{"userName", name}, {"password", "pw"}, {"displayName", ""}});
                    if (!link->tryPassword(name, "pw").isNull()) continue;
                    const std::scoped_lock lock(holding);
                    held.push_back(std::move(link));
                }
            });
        }
    }
    fmt::print("server.links_held_by_a_crowd {} links of {} accounts from {} networks\n", held.size(), held.size(),
               kHoldingNetworks);
    printSpacedLogins("login_from_home_quiet", quietHome);
    printSpacedLogins("login_from_home_while_links_held", spacedLogins(bench, true, 0));
    printSpacedLogins("login_from_a_new_address_quiet", quietNew);
    printSpacedLogins("login_from_a_new_address_while_links_held", spacedLogins(bench, false, 210));
}

constexpr int kKnownAddresses = 300;

/// Ann's logins, from home and from new addresses, while 300 addresses that one account has logged in from open
/// connections, five a second each, that never finish their handshakes.
void printLoginsWhileKnownAddressesHalfShake() {
    // As many logins of one account as it takes; many accounts would do the same.
    const Json settings = Json::parse(
        R"({"admission": {"allowances": {"checks": {"account": {"most": 1000}, "block": {"most": 100}}}}})");
    BenchServer bench({.passwordCost = 10, .settings = settings});
    bench.seed("Ann");
    bench.seed("Eve");
    const auto crowdAddress = [](int i) { return fmt::format("127.3.{}.{}", i / 250, i % 250 + 1); };
    for (int i = 0; i < kKnownAddresses; ++i)
        Guesser(bench.address(), crowdAddress(i), Guesser::Refusal::Expected).tryPassword("Eve", "open sesame");
    const SpacedLogins quietHome = spacedLogins(bench, true, 0);
    const SpacedLogins quietNew = spacedLogins(bench, false, 200);

    Threads crowd(kKnownAddresses, [&](std::stop_token stop, int i) {
        const std::string from = crowdAddress(i);
        std::deque<int> open;
        while (!stop.stop_requested()) {
            const auto start = Clock::now();
            const int socket = connectFrom(from, bench.address());
            // The start of a hello, and then nothing.
            ::send(socket, "\x16\x03\x01\x02\x00\x01", 6, MSG_NOSIGNAL);
            open.push_back(socket);
            if (open.size() > 4) {
                ::close(open.front());
                open.pop_front();
            }
            std::this_thread::sleep_until(start + std::chrono::milliseconds(200));
        }
        for (const int socket : open) ::close(socket);
    });
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const SpacedLogins crowdedHome = spacedLogins(bench, true, 0);
    const SpacedLogins crowdedNew = spacedLogins(bench, false, 210);
    crowd.stop();
    printSpacedLogins("login_from_home_quiet", quietHome);
    printSpacedLogins("login_from_home_while_known_addresses_half_shake", crowdedHome);
    printSpacedLogins("login_from_a_new_address_quiet", quietNew);
    printSpacedLogins("login_from_a_new_address_while_known_addresses_half_shake", crowdedNew);
}

void printLoginWhileAddressesFail() {
    const SpacedLogins logins = loginWhileAddressesFail();
    const auto median = logins.waits.empty() ? 0.0 : logins.waits[logins.waits.size() / 2];
    const auto worst = logins.waits.empty() ? 0.0 : logins.waits.back();
    fmt::print("server.login_while_addresses_fail_median_ms {:.0f} ms\n", median);
    fmt::print("server.login_while_addresses_fail_max_ms {:.0f} ms\n", worst);
    fmt::print("server.login_while_addresses_fail_refused {} of {}\n", logins.refused, kSpacedLogins);
}

constexpr int kReturningAddresses = 12, kReturningEach = 4;
constexpr int kReturningLogins = 4;

struct LoginsBesideReturning {
    std::vector<double> quietHome, quietAway, home, away;
    int refused = 0;
};

/// The milliseconds of a player's logins from home and from addresses it has never used, with the real cost of a
/// password check, on a quiet server and then while accounts log in again and again from their own addresses.
LoginsBesideReturning loginsWhileAccountsReturn() {
    BenchServer bench;
    bench.seed("Ann");

    LoginsBesideReturning logins;
    int away = 0;
    const auto time = [&](std::vector<double>& homeWaits, std::vector<double>& awayWaits) {
        for (int i = 0; i < kReturningLogins; ++i) {
            auto start = Clock::now();
            logins.refused +=
                TestClient(bench.connector()).ask(BackendRequest::authentication("Ann", "open sesame")).hasErrors();
            homeWaits.push_back(millisecondsSince(start));
            start = Clock::now();
            Guesser elsewhere(bench.address(), fmt::format("127.0.61.{}", ++away), Guesser::Refusal::Expected);
            logins.refused += !elsewhere.tryPassword("Ann", "open sesame").isNull();
            awayWaits.push_back(millisecondsSince(start));
        }
        std::ranges::sort(homeWaits);
        std::ranges::sort(awayWaits);
    };
    time(logins.quietHome, logins.quietAway);
    logins.refused = 0;
    ReturningCrowd crowd(bench.address(), kReturningAddresses, kReturningEach);
    // Once the crowd has spent most of what its addresses may check at once.
    crowd.waitForLogins(kReturningAddresses * 8);
    time(logins.home, logins.away);
    crowd.stop();
    bench.stop();  // the crowd's links end quickly once the server has gone
    return logins;
}

void printLoginsWhileAccountsReturn() {
    const LoginsBesideReturning logins = loginsWhileAccountsReturn();
    const auto median = [](const std::vector<double>& waits) { return waits[waits.size() / 2]; };
    fmt::print("server.login_from_home_quiet_median_ms {:.0f} ms\n", median(logins.quietHome));
    fmt::print("server.login_from_elsewhere_quiet_median_ms {:.0f} ms\n", median(logins.quietAway));
    fmt::print("server.login_from_home_while_accounts_return_median_ms {:.0f} ms\n", median(logins.home));
    fmt::print("server.login_from_elsewhere_while_accounts_return_median_ms {:.0f} ms\n", median(logins.away));
    fmt::print("server.logins_refused_while_accounts_return {} of {}\n", logins.refused, 2 * kReturningLogins);
    fmt::print("server.returning_accounts {} on {} addresses\n", kReturningAddresses * kReturningEach,
               kReturningAddresses);
}

constexpr int kInventoryReaders = 12;

/// A player's saves, as in the first figures, on a quiet server and then while accounts each read their own
/// inventory of 96 KB as fast as they are answered, and log in again when cut off. The readers are machines of
/// their own in the wild: on the players' connector, the thread that carries every player's link would shake hands
/// for each of their returns, and the players' saves would wait for it, not for the server.
SavesBeside savesWhileInventoriesRead() {
    BenchServer bench({.passwordCost = 4,
                       .settings = unlimitedRegistrations(),
                       .linksPerAddress = 2 * kClients,
                       .newLinks = 2 * kClients});
    TlsConnector readersLine(bench.address(), bench.file("known_servers"));
    std::vector<std::unique_ptr<TestClient>> readers = bench.players("Reader", kInventoryReaders, &readersLine);
    const Json item = Json::object({{"type", "LightETC"}, {"Pad", std::string(990, 'x')}});
    for (const auto& reader : readers) {
        for (int slot = 0; slot < 96; ++slot)
            reader->event("SetInventory",
                          {{"NickName", fmt::format("{}ETC{}", reader->nickname, slot)}, {"Item", item}});
    }
    std::vector<std::unique_ptr<TestClient>> clients = bench.players("Hero", kClients);
    SavesBeside saves;
    saves.servingQuiet = servingShare(bench, [&] { saves.quiet = sorted(measure(clients)); });
    saves.servingBusy = servingShare(bench, [&] {
        measureBesideReaders(clients, saves, readers, [](const TestClient& reader) {
            return BackendRequest::event("getInventory", {{"NickName", reader.nickname}, {"Kinds", "ETC"}});
        });
    });
    return saves;
}

void printSavesWhileInventoriesRead() {
    const SavesBeside saves = savesWhileInventoriesRead();
    printWaits("save_beside_inventory_reads_quiet", saves.quiet);
    printWaits("save_while_inventories_read", saves.busy);
    fmt::print("server.inventory_reads_answered_mb_per_s {:.1f} MB/s by {} accounts\n", saves.perSecond,
               kInventoryReaders);
    fmt::print("server.inventory_readers_cut {} times\n", saves.cut);
    fmt::print("server.serving_thread_beside_inventory_reads_quiet_percent {:.0f} %\n", 100 * saves.servingQuiet);
    fmt::print("server.serving_thread_while_inventories_read_percent {:.0f} %\n", 100 * saves.servingBusy);
}

/// A player's saves, as in the first figures, on a quiet server and then while one link asks for new keys as fast as
/// it can, throwing away what comes back, and connects again whenever it is cut off; with how many it wrote a second
/// and how many links it took.
SavesBeside savesWhileKeysUpdated() {
    BenchServer bench({.passwordCost = 4,
                       .settings = unlimitedRegistrations(),
                       .linksPerAddress = 2 * kClients,
                       .newLinks = 2 * kClients});
    std::vector<std::unique_ptr<TestClient>> clients = bench.players("Hero", kClients);
    SavesBeside saves{.quiet = sorted(measure(clients))};
    std::atomic<long> sent = 0;
    std::atomic<long> connections = 0;
    Threads updater(1, [&](std::stop_token stop, int) {
        SSL_CTX* tls = SSL_CTX_new(TLS_client_method());
        while (!stop.stop_requested()) {
            const int socket = connectFrom("127.0.8.1", bench.address());
            const timeval patience{.tv_sec = 1, .tv_usec = 0};
            setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            SSL* link = SSL_new(tls);
            SSL_set_fd(link, socket);
            if (socket >= 0 && SSL_connect(link) == 1) {
                ++connections;
                char ignored[16384];
                while (!stop.stop_requested() && SSL_key_update(link, SSL_KEY_UPDATE_REQUESTED) == 1 &&
                       SSL_do_handshake(link) == 1) {
                    ++sent;
                    while (recv(socket, ignored, sizeof ignored, MSG_DONTWAIT) > 0) {
                    }
                }
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            SSL_free(link);
            close(socket);
        }
        SSL_CTX_free(tls);
    });
    measureBeside(clients, saves, [&] { return static_cast<double>(sent); });
    saves.cut = static_cast<int>(connections);
    return saves;
}

void printSavesWhileKeysUpdated() {
    const SavesBeside saves = savesWhileKeysUpdated();
    printWaits("save_beside_key_updates_quiet", saves.quiet);
    printWaits("save_while_keys_updated", saves.busy);
    fmt::print("server.key_updates_written_per_s {:.0f} updates/s by one link\n", saves.perSecond);
    fmt::print("server.key_updater_links {} links\n", saves.cut);
}

constexpr int kUnknownKindSenders = 4;

/// A player's saves, as in the first figures, on a quiet server and then while a few accounts, each from an address
/// of its own, send the server what `ask` makes of a name, as fast as they are answered and at once again when
/// refused or cut off, as a flooder would; with how many answers a second they got.
SavesBeside savesWhileSendersAsk(const std::function<Json(Guesser&)>& ask) {
    BenchServer bench({.passwordCost = 4,
                       .settings = unlimitedRegistrations(),
                       .linksPerAddress = 2 * kClients,
                       .newLinks = 2 * kClients});
    std::vector<std::unique_ptr<TestClient>> clients = bench.players("Hero", kClients);
    for (int i = 0; i < kUnknownKindSenders; ++i) bench.seed(fmt::format("Sender{}", i));
    SavesBeside saves{.quiet = sorted(measure(clients))};
    std::atomic<long> answered = 0;
    Threads senders(kUnknownKindSenders, [&](std::stop_token stop, int i) {
        while (!stop.stop_requested()) {
            Guesser link(bench.address(), fmt::format("127.0.5.{}", i + 1), Guesser::Refusal::Expected);
            if (!link.tryPassword(fmt::format("Sender{}", i), "open sesame").isNull()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
            while (!stop.stop_requested() && ask(link)["errors"] != Json("closed")) ++answered;
        }
    });
    measureBeside(clients, saves, [&] { return static_cast<double>(answered); });
    return saves;
}

constexpr int kRatedCharacters = 200'000;
constexpr int kRankingReaders = 4;
/// As many as the flooder of the report sent in one write.
constexpr int kRankingBurst = 20;
/// The shipped allowance of requests takes 40 a second from an account.
constexpr auto kRankingBurstPeriod = std::chrono::milliseconds(500);
/// Fewer than the allowance of requests takes at once.
constexpr int kTimedRankings = 100;

/// Characters of accounts that do not log in, for want of a password, each rated in the defence arena.
void rateCharacters(server::Database& db) {
    db.run("BEGIN");
    db.run(
        "WITH RECURSIVE numbers(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM numbers WHERE i < ?) "
        "INSERT INTO accounts (id, user_name) SELECT 'ranked' || i, 'ranked' || i FROM numbers",
        {kRatedCharacters});
    db.run("INSERT INTO characters (account, key, nickname) SELECT id, 'Zero', 'Ranked' FROM accounts");
    db.run("INSERT INTO scores SELECT id, 'DefenceScore', 1000 + id * 7919 % 4000 FROM characters");
    db.commit();
}

struct RankingsBeside {
    std::vector<double> rankings;  ///< the milliseconds of one player's rating pages, one after another
    SavesBeside saves;
};

/// A rated player's rating pages beside the rated characters; then the players' saves on that server, quiet and
/// while a few rated accounts ask for their pages in bursts, as often as their allowances let them.
RankingsBeside savesWhileRankingsRead() {
    BenchServer bench({.passwordCost = 4,
                       .settings = unlimitedRegistrations(),
                       .linksPerAddress = 2 * kClients,
                       .newLinks = 2 * kClients,
                       .prepare = rateCharacters});
    const auto page = BackendRequest::event("getRating", {{"Kind", 1}, {"StringNumber", "Zero"}});
    std::vector<std::unique_ptr<TestClient>> readers = bench.players("Reader", kRankingReaders + 1);
    for (const auto& reader : readers) reader->event("DEFENCE_RATING", {{"DefenceScore", 1000}, {"Number", "Zero"}});
    RankingsBeside measured;
    for (int i = 0; i < kTimedRankings; ++i) {
        const auto start = Clock::now();
        if (readers.back()->ask(page).hasErrors()) throw std::runtime_error("the rating page was refused");
        measured.rankings.push_back(millisecondsSince(start));
    }
    measured.rankings = sorted(std::move(measured.rankings));

    std::vector<std::unique_ptr<TestClient>> clients = bench.players("Hero", kClients);
    measured.saves.quiet = sorted(measure(clients));
    std::atomic<long> pages = 0;
    Threads reading(kRankingReaders, [&](std::stop_token stop, int i) {
        TestClient& reader = *readers[i];
        while (!stop.stop_requested()) {
            const auto burst = Clock::now();
            int answered = 0;
            for (int sent = 0; sent < kRankingBurst; ++sent) {
                reader.session.send(page, [&](const BackendAnswer& answer) {
                    ++answered;
                    if (!answer.hasErrors()) ++pages;
                });
            }
            while (answered < kRankingBurst && !stop.stop_requested()) {
                reader.poll();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            std::this_thread::sleep_until(burst + kRankingBurstPeriod);
        }
    });
    measureBeside(clients, measured.saves, [&] { return static_cast<double>(pages); });
    reading.stop();
    return measured;
}

void printSavesWhileRankingsRead() {
    const RankingsBeside measured = savesWhileRankingsRead();
    fmt::print("server.rating_page_beside_200000_rated_median_ms {:.2f} ms\n", at(measured.rankings, 50));
    printWaits("save_beside_rating_pages_quiet", measured.saves.quiet);
    printWaits("save_while_rating_pages_read", measured.saves.busy);
    fmt::print("server.rating_pages_answered_per_s {:.0f} pages/s to {} accounts\n", measured.saves.perSecond,
               kRankingReaders);
}

void printSavesWhileUnknownKindsSent() {
    const SavesBeside saves = savesWhileSendersAsk([](Guesser& link) { return link.ask("nothing", {}); });
    printWaits("save_beside_unknown_kinds_quiet", saves.quiet);
    printWaits("save_while_unknown_kinds_sent", saves.busy);
    fmt::print("server.unknown_kinds_answered_per_s {:.0f} answers/s to {} accounts\n", saves.perSecond,
               kUnknownKindSenders);
}
/// What Bob reads of the boss gauge of a public hunt that Ann hosts: after Eve, a stranger who joined it, has
/// reported 29 deaths of the most points for numbers that no monster has and every number that the hunt could hold
/// dead for none; and after Ann's game has then reported five deaths of the most points, beside the same five
/// without Eve.
struct GaugesBesideAStranger {
    int afterStranger = 0;
    int quiet = 0;
    int busy = 0;
};

GaugesBesideAStranger gaugesBesideAStranger() {
    const auto play = [](bool withStranger) {
        TestServer server;
        TestClient ann(server, {.userName = "Ann"});
        TestClient eve(server, {.userName = "Eve"});
        TestClient bob(server, {.userName = "Bob"});
        for (TestClient* player : {&ann, &eve, &bob}) player->joinMatch(match_code::kHunt, "ROOM1Poor");
        int gauge = 0;
        const auto read = [&] {
            for (const RelayPacket& packet : bob.takePackets(op::kBossGauge))
                gauge = packet.data.getInt(1).value_or(-1);
            return gauge;
        };
        if (withStranger) {
            constexpr int kMadeUpDeaths = 29;
            constexpr int kNumbers = 4096;
            for (int monster = 0; monster < kMadeUpDeaths; ++monster)
                eve.sendToRelay(op::kBossGauge, {kMostKillPoints, kNumbers - 1 - monster});
            for (int monster = 0; monster < kNumbers; ++monster) eve.sendToRelay(op::kBossGauge, {0, monster});
        }
        const int afterStranger = read();
        for (int monster = 0; monster < 5; ++monster) ann.sendToRelay(op::kBossGauge, {kMostKillPoints, monster});
        return std::pair(afterStranger, read());
    };
    const int quiet = play(false).second;
    const auto [afterStranger, busy] = play(true);
    return {.afterStranger = afterStranger, .quiet = quiet, .busy = busy};
}

/// Eve, a stranger, opens a public hunt and so hosts it; Bob joins. Her game makes up the 29 deaths of the most points
/// that fill the gauge: what Bob reads of the gauge a second later, and when it is full, in tenths of a second. Then
/// she leaves before more of her 128 made-up deaths have counted, and Bob, who hosts then, kills five monsters that she
/// had marked dead: how far they move the gauge.
struct GaugesOfAStrangersHunt {
    int afterASecond = 0;
    double secondsToFull = 0;
    int movedAfterLeaving = 0;
};

GaugesOfAStrangersHunt gaugesOfAStrangersHunt() {
    GaugesOfAStrangersHunt result;
    {
        TestServer server;
        TestClient eve(server, {.userName = "Eve"});
        TestClient bob(server, {.userName = "Bob"});
        for (TestClient* player : {&eve, &bob}) player->joinMatch(match_code::kHunt, "ROOM1Poor");
        int gauge = 0;
        const auto read = [&] {
            for (const RelayPacket& packet : bob.takePackets(op::kBossGauge))
                gauge = packet.data.getInt(1).value_or(-1);
            return gauge;
        };
        for (int monster = 0; monster < 29; ++monster) eve.sendToRelay(op::kBossGauge, {kMostKillPoints, monster});
        constexpr double kStep = 0.1;
        double waited = 0;
        for (; read() < kFullBossGauge && waited < 60; waited += kStep) {
            if (std::abs(waited - 1) < kStep / 2) result.afterASecond = gauge;
            server.advance(kStep);
        }
        result.secondsToFull = waited;
    }
    TestServer server;
    TestClient eve(server, {.userName = "Eve"});
    TestClient bob(server, {.userName = "Bob"});
    for (TestClient* player : {&eve, &bob}) player->joinMatch(match_code::kHunt, "ROOM1Poor");
    for (int monster = 0; monster < kMostHuntMonsters; ++monster)
        eve.sendToRelay(op::kBossGauge, {kFewestKillPoints, monster});
    int gauge = 0;
    const auto read = [&] {
        for (const RelayPacket& packet : bob.takePackets(op::kBossGauge)) gauge = packet.data.getInt(1).value_or(-1);
        return gauge;
    };
    const int before = read();
    eve.relay.disconnect();
    for (int monster = kMostHuntMonsters - 5; monster < kMostHuntMonsters; ++monster)
        bob.sendToRelay(op::kBossGauge, {kMostKillPoints, monster});
    server.advance(5);
    result.movedAfterLeaving = read() - before;
    return result;
}

void printGaugesBesideAStranger() {
    const GaugesOfAStrangersHunt hosted = gaugesOfAStrangersHunt();
    fmt::print("server.hunt_gauge_a_second_after_a_hosts_made_up_deaths {} points of {}\n", hosted.afterASecond,
               kFullBossGauge);
    fmt::print("server.hunt_gauge_full_after_a_hosts_made_up_deaths {:.1f} s\n", hosted.secondsToFull);
    fmt::print("server.hunt_gauge_moved_by_five_kills_after_a_freezing_host_left {} points\n",
               hosted.movedAfterLeaving);
    const GaugesBesideAStranger gauges = gaugesBesideAStranger();
    fmt::print("server.hunt_gauge_after_a_strangers_reports {} points of {}\n", gauges.afterStranger, kFullBossGauge);
    fmt::print("server.hunt_gauge_after_five_host_kills_quiet {} points\n", gauges.quiet);
    fmt::print("server.hunt_gauge_after_five_host_kills_beside_a_stranger {} points\n", gauges.busy);
}

}  // namespace
}  // namespace hw

int main(int argc, char** argv) {
    // One part alone, by its name.
    if (argc > 1 && std::string_view(argv[1]) == "handshakes") return hw::printSavesWhileHandshaking(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "unknown") return hw::printSavesWhileUnknownKindsSent(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "keys") return hw::printSavesWhileKeysUpdated(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "profiles") return hw::printSavesWhileProfilesRead(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "rankings") return hw::printSavesWhileRankingsRead(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "inventories") return hw::printSavesWhileInventoriesRead(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "returning") return hw::printLoginsWhileAccountsReturn(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "marks") return hw::printSavesWhileMarkNamesSent(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "failures") return hw::printLoginWhileAddressesFail(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "registrations") return hw::printNewcomerRegistrations(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "held") return hw::printLoginsWhileLinksHeld(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "halfshakes") return hw::printLoginsWhileKnownAddressesHalfShake(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "gauge") return hw::printGaugesBesideAStranger(), 0;
    if (argc > 1 && std::string_view(argv[1]) == "teams") {
        return fmt::print("server.world_team_of_40_to_a_member_lines_per_s {:.1f} lines/s\n", hw::teamChatToAMember()),
               0;
    }
    if (argc > 1 && std::string_view(argv[1]) == "disk") {
        return fmt::print("server.disk_of_1000_full_accounts_gb {:.2f} GB\n",
                          hw::megabytesOfAFullAccount() * 1000 / 1024),
               0;
    }
    using namespace hw;
    // First, while this process has no threads to lose in the fork.
    const double stalledMegabytes = stalledLinksMemory();

    // Cheap passwords only shorten the logins, which are not measured. All the players come from one address.
    BenchServer bench(
        {.passwordCost = 4, .settings = unlimitedRegistrations(), .linksPerAddress = kClients, .newLinks = kClients});
    std::vector<double> waits = play(bench);
    bench.stop();
    std::error_code missing;
    const auto logBytes = std::filesystem::file_size(bench.file("server.db-wal"), missing);

    std::ranges::sort(waits);
    printWaits("save", waits);
    fmt::print("server.save_max_ms {:.2f} ms\n", waits.back());
    fmt::print("server.wal_after_saves_mb {:.1f} MB\n", missing ? 0.0 : static_cast<double>(logBytes) / (1 << 20));
    fmt::print("server.stalled_links_peak_mb {:.0f} MB\n", stalledMegabytes);

    const Flood flood = victimOfFlood();
    fmt::print("server.flooded_victim_connected_s {:.1f} s of {}\n", flood.victimSeconds, kFloodTime.count());
    fmt::print("server.hello_flooders_cut {} of {}\n", flood.floodersCut, kHelloFlooders);
    fmt::print("server.flood_rosters_to_a_reader_kb_per_s {:.1f} KB/s\n", flood.rosterKilobytesPerSecond);
    fmt::print("server.flood_chat_to_a_member_lines_per_s {:.1f} lines/s\n", flood.chatLinesPerSecond);
    fmt::print("server.world_team_of_40_to_a_member_lines_per_s {:.1f} lines/s\n", teamChatToAMember());

    const StrangerFlood stranger = victimOfStranger();
    fmt::print("server.stranger_flood_victim_links_cut {} of 2\n", stranger.linksCut);
    fmt::print("server.stranger_flood_pushes_to_victim_per_s {:.1f} pushes/s\n", stranger.pushesPerSecond);
    fmt::print("server.stranger_flood_relay_messages_to_victim_per_s {:.1f} messages/s\n",
               stranger.relayMessagesPerSecond);

    std::vector<double> logins = loginWhileGuessed();
    std::ranges::sort(logins);
    fmt::print("server.login_while_guessed_median_ms {:.0f} ms\n", logins[logins.size() / 2]);
    fmt::print("server.login_while_guessed_max_ms {:.0f} ms\n", logins.back());

    std::vector<double> registering = loginWhileRegistering();
    std::ranges::sort(registering);
    fmt::print("server.login_while_registering_median_ms {:.0f} ms\n", registering[registering.size() / 2]);
    fmt::print("server.login_while_registering_max_ms {:.0f} ms\n", registering.back());

    printSavesWhileHandshaking();
    printSavesWhileKeysUpdated();
    printSavesWhileUnknownKindsSent();
    printSavesWhileProfilesRead();
    printSavesWhileInventoriesRead();
    printSavesWhileRankingsRead();
    printLoginsWhileAccountsReturn();
    printSavesWhileMarkNamesSent();
    printLoginWhileAddressesFail();
    printNewcomerRegistrations();
    printLoginsWhileLinksHeld();
    printLoginsWhileKnownAddressesHalfShake();
    printGaugesBesideAStranger();
    fmt::print("server.disk_of_1000_full_accounts_gb {:.2f} GB\n", megabytesOfAFullAccount() * 1000 / 1024);
}
