// The real server program, over TLS on loopback.

#include <openssl/ssl.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/base/random.hpp"
#include "platform/net/event_loop.hpp"
#include "platform/net/tls_connector.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "platform/text/strings.hpp"
#include "server/server.hpp"
#include "server/server_test.hpp"
#include "server/settings.hpp"
#include "support/loopback.hpp"
#include "support/server_process.hpp"
#include "support/stalling_link.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;
using namespace std::chrono_literals;

/// A blocking connection that writes whatever it is told to, with or without TLS.
class RawClient {
public:
    /// `from` is the loopback address to come from, so that one test can be several strangers.
    RawClient(const Address& address, bool secure, const char* from = nullptr) {
        std::signal(SIGPIPE, SIG_IGN);
        const int socket = connectFrom(from ? from : "127.0.0.1", address);
        stream_.reset(BIO_new_socket(socket, BIO_CLOSE));
        if (secure) stream_.reset(BIO_push(BIO_new_ssl(tls_.get(), 1), stream_.release()));
        EXPECT_TRUE(socket >= 0 && (!secure || BIO_do_handshake(stream_.get()) == 1));
    }

    bool write(const std::string& bytes) { return BIO_write(stream_.get(), bytes.data(), bytes.size()) > 0; }
    /// Keeps the system from taking in much more than is read, and a read from waiting for ever.
    void throttle() {
        const int socket = BIO_get_fd(stream_.get(), nullptr);
        const int bytes = 128 * 1024;
        const timeval patience{.tv_sec = 60, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    /// Appends to `all` until the words have come, or it has grown to `size`.
    void readUntil(std::string& all, std::string_view words, std::size_t size = SIZE_MAX) {
        char buffer[4096];
        for (std::size_t searched = 0; all.find(words, searched) == std::string::npos && all.size() < size;) {
            searched = all.size() - std::min(all.size(), words.size());
            const int count = BIO_read(stream_.get(), buffer, sizeof buffer);
            if (count <= 0) return;
            all.append(buffer, count);
        }
    }
    /// Whether the server closes the connection before `limit`; what comes before is skipped.
    bool closesBy(std::chrono::steady_clock::time_point limit) {
        const int socket = BIO_get_fd(stream_.get(), nullptr);
        char buffer[4096];
        for (auto now = std::chrono::steady_clock::now(); now < limit; now = std::chrono::steady_clock::now()) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(limit - now).count();
            const timeval patience{.tv_sec = left / 1'000'000, .tv_usec = left % 1'000'000 + 1};
            setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            errno = 0;
            if (BIO_read(stream_.get(), buffer, sizeof buffer) <= 0 && errno != EAGAIN) return true;
        }
        return false;
    }
    /// Returns only once the server has closed the connection.
    std::string readToEnd() {
        std::string all;
        char buffer[4096];
        for (int size = 0; (size = BIO_read(stream_.get(), buffer, sizeof buffer)) > 0;) all.append(buffer, size);
        return all;
    }

private:
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls_{SSL_CTX_new(TLS_client_method()), SSL_CTX_free};
    std::unique_ptr<BIO, decltype(&BIO_free_all)> stream_{nullptr, BIO_free_all};
};

class Network : public testing::Test {
protected:
    void restartServer(const std::string& folder, const std::string& settings = "") {
        const int port = process->address().port;
        process.reset();
        process.emplace(folder, port, settings);
    }

    TemporaryFolder home;
    std::optional<ServerProcess> process{home.path()};
    TlsConnector connector{process->address(), home.file("known_servers")};
    TestClient ann{connector, {.userName = "Ann"}};
};

TEST_F(Network, EveryAnsweredSaveSurvivesAKill) {
    restartServer(home.path(), flatOut());
    ASSERT_TRUE(ann.pollUntil([&] { return ann.session.status() == BackendStatus::Online; }));
    constexpr int kSlots = 400;
    std::map<int, int> answered;
    int sent = 0, ended = 0;
    const auto saveNext = [&] {
        const int number = sent++;
        const Json item = Json::object({{"type", "LightETC"}, {"Num", number}});
        ann.session.send(
            Ask::event("SetInventory", {{"NickName", fmt::format("AnnETC{}", number % kSlots)}, {"Item", item}}),
            [&, number](const BackendAnswer& answer) {
                ++ended;
                if (!answer.hasErrors()) answered[number % kSlots] = number;
            });
    };
    ann.pollUntil([&] {
        while (sent < ended + 100) saveNext();
        return ended > 1000;
    });
    process->kill();
    ASSERT_TRUE(ann.pollUntil([&] { return ended == sent; })) << "a request was left unanswered";

    restartServer(home.path());
    ASSERT_TRUE(ann.pollUntil([&] { return ann.session.status() == BackendStatus::Online; }));
    const Json stored = ann.event("getInventory", {{"NickName", "Ann"}, {"Kinds", "ETC"}})["inventoryList"];
    ASSERT_EQ(std::ssize(answered), kSlots);
    for (const auto& [slot, number] : answered)
        ASSERT_GE(stored[std::to_string(slot)]["ITEM"]["Num"].asInt(-1), number);
}

TEST_F(Network, TheLogStaysShortUnderALongRunOfSaves) {
    restartServer(home.path(), flatOut(R"({"databaseLogMegabytes": 0.25})"));
    const auto logBytes = [&] {
        std::error_code missing;
        const auto size = std::filesystem::file_size(home.file("server.db-wal"), missing);
        return missing ? 0 : size;
    };
    const Json item = Json::parse(R"({"type":"LighItemInfo","Name":"Sword","Quality":3,"Abity":[1,5,6]})");
    std::uintmax_t longest = 0;
    int sent = 0, answered = 0;
    // A few at a time, so that nearly each save is a commit of its own.
    ASSERT_TRUE(ann.pollUntil([&] {
        for (; sent < answered + 4; ++sent) {
            ann.session.send(
                Ask::event("SetInventory", {{"NickName", fmt::format("AnnINVENTORY{}", sent % 40)}, {"Item", item}}),
                [&](const BackendAnswer& answer) { answered += !answer.hasErrors(); });
        }
        if (sent % 64 == 0) longest = std::max(longest, logBytes());
        return answered >= 2000;
    }));
    // Some 5 MB without the folding.
    EXPECT_LT(longest, 1u << 20) << "bytes in the log at the longest";
    EXPECT_GT(std::filesystem::file_size(home.file("server.db")), 64u * 1024);
}

TEST_F(Network, PlayersMeetOnTheRelayAndNoSecretIsWrittenDown) {
    TestClient bob(connector, {.userName = "Bob"});
    ann.joinMatch(match_code::kTown, "Kingdom0");
    bob.joinMatch(match_code::kTown, "Kingdom0");
    bob.sendToPeers(op::kChat, {"안녕"});
    EXPECT_TRUE(ann.pollUntil([&] { return !ann.takePackets(op::kChat).empty(); }));
    EXPECT_EQ(bob.matches[0].port, process->address().port);
    bob.relay.disconnect();
    EXPECT_TRUE(ann.pollUntil([&] { return !ann.peersLeft.empty(); }));

    EXPECT_EQ(process->kill(), fmt::format("Listening on {}\n", process->address().text()));
    const std::string disk = *readWholeFile(home.file("server.db")) + *readWholeFile(home.file("server.db-wal"));
    EXPECT_TRUE(containsText(disk, "scrypt:15:"));
    EXPECT_FALSE(containsText(disk, "open sesame"));
    EXPECT_FALSE(containsText(disk, ann.matches[0].accessToken));
}

TEST_F(Network, HostileClientsAreCutOffAndTheOthersServed) {
    RandomSource dice(1);
    std::string noise(3000, 0);
    for (char& byte : noise) byte = static_cast<char>(dice.bits());
    const std::pair<bool, std::string> attacks[] = {
        {false, noise},
        {true, noise},
        {true, framed(noise)},
        {true, framed(std::string(kLongestRequest + 1, ' '))},
        {true, framed(R"({"id":1,"body":)" + std::string(20000, '[') + std::string(20000, ']') + "}")},
        {true, framed("{\"id\":1,\"kind\":\"register\",\"body\":{\"userName\":\"\xc3\x28\"}}")},
        {true, framed(R"({"id":"one"})")},
        {true, framed(R"({"relayToken":"guess"})")},
    };
    for (const auto& [secure, bytes] : attacks) {
        RawClient attacker(process->address(), secure);
        attacker.write(bytes);
        EXPECT_FALSE(containsText(attacker.readToEnd(), "\"id\""));
    }

    // Some 100 MB of answers, were they all kept for it.
    RawClient deaf(process->address(), true);
    deaf.write(framed(R"({"id":1,"kind":"register","body":{"userName":"x","password":"y","displayName":""}})"));
    deaf.write(framed(R"({"id":2,"kind":"authenticate","body":{"userName":"x","password":"y"}})"));
    std::string loggedIn;
    deaf.readUntil(loggedIn, "\"token\"");  // from here on it reads nothing
    int asked = 0;
    while (asked < 1'000'000 && deaf.write(framed(R"({"id":3,"kind":"event","body":{"key":"GETSUNWI"}})"))) ++asked;
    EXPECT_LT(asked, 1'000'000);

    EXPECT_EQ(ann.event("getVersion")["Status"], Json(0));
}

TEST_F(Network, ASlowReaderLosesOnlyOvertakenMovement) {
    // Far more than any game sends, to fill the reader's way quickly. The slow reader never greets, and its seat is
    // kept however long a busy machine takes over the rounds.
    restartServer(
        home.path(),
        R"({"links": {"secondsToGreet": 600}, "admission": {"allowances": {"relayPackets": {"seat": {"most": 200000, "perSecond": 100000}}, "relayBytes": {"seat": {"most": 2e9, "perSecond": 1e9}}}}})");
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    TestClient bob(connector, {.userName = "Bob"});
    ann.joinMatch(match_code::kTown, "Kingdom0");
    bob.ask(Ask::matchmaking(match_code::kTown, "Kingdom0", 0));
    bob.pollUntil([&] { return !bob.matches.empty(); });
    RawClient slow(process->address(), true);
    slow.throttle();
    slow.write(framed(Json::object({{"relayToken", bob.matches.at(0).accessToken}}).dump()));
    ann.pollUntil([&] { return ann.relay.activePeers().size() == 2; });

    constexpr int kRounds = 40;  // of half a megabyte each
    std::string received;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 16; ++i) ann.relay.send({.opCode = op::kMove, .bytes = std::vector<std::uint8_t>(32000)});
        ann.sendToPeers(op::kChat, {"Ann", fmt::format("line {}.", round)});
        ann.sendToRelay(op::kClock, {std::int64_t{round}});
        ASSERT_TRUE(ann.pollUntil([&] { return !ann.takePackets(op::kClock).empty(); }));
        // A quarter of it. One who read nothing would time out, after as many rounds as the machine manages.
        slow.readUntil(received, fmt::format("line {}.", round), received.size() + 4 * 32000);
    }
    slow.readUntil(received, fmt::format("line {}.", kRounds - 1));
    EXPECT_LT(received.size(), kRounds * 16 * 32000u);
    for (int round = 0; round < kRounds; ++round) ASSERT_TRUE(containsText(received, fmt::format("line {}.", round)));
}

/// Registers and logs in; the answer to the second holds the token.
std::string registration(const std::string& userName) {
    const Json credentials = Json::object({{"userName", userName}, {"password", "open sesame"}, {"displayName", ""}});
    return framed(Json::object({{"id", 1}, {"kind", "register"}, {"body", credentials}}).dump()) +
           framed(Json::object({{"id", 2}, {"kind", "authenticate"}, {"body", credentials}}).dump());
}

/// What TLS costs the serving thread counts whatever the records hold: a link that asks for new keys or sends its
/// bytes one record at a time faster than any client would is closed, logged in or not.
TEST_F(Network, ALinkWhoseRecordsCostMoreThanAnyClientsIsClosed) {
    const std::string padded =
        Json::object({{"id", 9}, {"kind", "ping"}, {"body", Json::object({{"pad", std::string(20'000, 'x')}})}}).dump();
    const struct {
        const char* what;
        std::function<void(StallingLink&)> send;
        bool closes;
    } cases[] = {
        {"new keys asked for a few times", [](StallingLink& link) { link.askForNewKeys(8); }, false},
        {"new keys asked for again and again", [](StallingLink& link) { link.askForNewKeys(200); }, true},
        {"a request in records of a few bytes",
         [](StallingLink& link) { link.sendInRecordsOf(4, R"({"id":9,"kind":"ping","body":{}})"); }, false},
        {"a long request in records of one byte", [&](StallingLink& link) { link.sendInRecordsOf(1, padded); }, true},
    };
    for (int i = 0; const auto& [what, send, closes] : cases) {
        for (const bool loggedIn : {false, true}) {
            StallingLink link(process->address(), fmt::format("127.0.7.{}", ++i));
            if (loggedIn) {
                const std::string name = fmt::format("Kim{}", i);
                link.ask("register", {{"userName", name}, {"password", "open sesame"}, {"displayName", name + "land"}});
                ASSERT_TRUE(
                    link.ask("authenticate", {{"userName", name}, {"password", "open sesame"}})["errors"].isNull());
            }
            send(link);
            // Answered on a link that is still open; a closed one ends before it is.
            EXPECT_EQ(link.ask("ping", {})["errors"] == Json("closed"), closes)
                << what << (loggedIn ? ", logged in" : "");
        }
    }
}

/// The server's answers to new keys pile up in the socket, outside what the server writes itself, unless counted.
TEST_F(Network, WhatTlsAnswersAReaderWhoDoesNotReadCountsTowardsWhatItMayLeaveUnsent) {
    // Not what this is about: as many new keys and records as the reader likes.
    restartServer(home.path(), R"({"links": {"keyUpdates": {"most": 1e9, "perSecond": 1e9},
                                             "records": {"most": 1e9, "perSecond": 1e9}}})");
    StallingLink link(process->address(), "127.0.7.20");
    link.ask("register", {{"userName", "Kim"}, {"password", "open sesame"}, {"displayName", "Kimland"}});
    ASSERT_TRUE(link.ask("authenticate", {{"userName", "Kim"}, {"password", "open sesame"}})["errors"].isNull());
    // Each answer takes 27 bytes: four times what a link may leave unsent.
    link.askForNewKeys(40'000);
    // Time for a busy server to take them in and answer them while the reader does not read; well within the
    // silence after which the server would close the link for that alone.
    link.waitUntilCutOff(8s);
    const std::uint64_t before = link.bytesRead();
    const Json answer = link.ask("ping", {});
    // Either the server gave the link up, or what waited for it stayed within the allowance: on a busy machine the
    // server's socket may take in so little that it stops reading before it has answered that much.
    const auto mostUnsent = server::readSettings(Json::object())["links"]["mostUnsentBytes"].asInt();
    constexpr std::uint64_t kInFlight = 16 << 10;  // the reader's own small buffer, a record and the ping's answer
    if (answer["errors"] != Json("closed")) {
        EXPECT_LE(link.bytesRead() - before, static_cast<std::uint64_t>(mostUnsent) + kInFlight) << answer.dump();
    }
}

TEST_F(Network, AThousandStrangersFromOneAddressLeaveRoomForEveryoneElse) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    setrlimit(RLIMIT_NOFILE, &files);
    std::vector<std::unique_ptr<RawClient>> strangers;
    for (int i = 0; i < 1000; ++i)
        strangers.push_back(std::make_unique<RawClient>(process->address(), false, "127.0.0.2"));
    // A newcomer from elsewhere, and the player who was already there.
    TestClient bob(connector, {.userName = "Bob"});
    EXPECT_EQ(bob.event("getVersion")["Status"], Json(0));
    EXPECT_EQ(ann.event("getVersion")["Status"], Json(0));
}

/// Small limits, so that each rule shows within a few seconds.
class LinkRules : public Network {
protected:
    LinkRules() {
        restartServer(home.path(), R"({"links": {"most": 12, "mostPerAddress": 4, "mostStrangers": 6,
            "secondsToLogIn": 2, "secondsWithinMessage": 1, "secondsOfSilence": 5, "secondsToGreet": 2}})");
        EXPECT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    }
    std::unique_ptr<RawClient> player(const std::string& userName, const char* from = nullptr) {
        auto client = std::make_unique<RawClient>(process->address(), true, from);
        client->write(registration(userName));
        std::string answer;
        client->readUntil(answer, "token");
        EXPECT_TRUE(containsText(answer, "token")) << answer;
        return client;
    }
};

TEST_F(LinkRules, StrangersAreHurriedAndPlayersMustNotFallSilent) {
    RawClient idle(process->address(), true, "127.0.0.2");
    RawClient bare(process->address(), false, "127.0.0.2");
    const auto talking = player("Talking");
    // It asks once a second from its login to the end, however long the logins after it take on a busy machine.
    std::atomic<bool> done = false;
    std::thread pings([&] {
        std::string answers;
        for (int i = 10; !done; ++i) {
            talking->write(framed(fmt::format(R"({{"id":{},"kind":"ping","body":{{}}}})", i)));
            talking->readUntil(answers, fmt::format(R"("id":{})", i));
            std::this_thread::sleep_for(1s);
        }
    });
    // Late, so that it stops within its message long before its silence could end it.
    const auto stalled = player("Stalled");
    stalled->write(framed(R"({"id":2,"kind":"ping","body":{}})").substr(0, 10));
    // Last, so that its quiet begins with the count, however long the logins before it took.
    const auto silent = player("Silent");
    const auto start = std::chrono::steady_clock::now();
    // Each limit is looked at twice as often as the time within a message allows.
    // Before its silence of 5 s, however late a busy machine lets the server look.
    EXPECT_TRUE(stalled->closesBy(start + 3000ms)) << "a player who stops within a message";
    // Strangers are held to no silence: only their time to log in ends them.
    EXPECT_TRUE(idle.closesBy(start + 30s)) << "a stranger who never logs in";
    EXPECT_TRUE(bare.closesBy(start + 30s)) << "a stranger without even a handshake";
    // A server can be late to close a link, never early.
    EXPECT_FALSE(silent->closesBy(start + 4000ms)) << "a player quiet for less than the limit";
    EXPECT_TRUE(silent->closesBy(start + 15s)) << "a player quiet for longer";
    done = true;
    pings.join();
    EXPECT_FALSE(talking->closesBy(std::chrono::steady_clock::now())) << "a player who keeps asking";
    talking->write(framed(R"({"id":99,"kind":"ping","body":{}})"));
    std::string answer;
    talking->readUntil(answer, R"("id":99)");
    EXPECT_TRUE(containsText(answer, R"("id":99)"));
}

TEST_F(Network, AnAddressOpensSoManyLinksASecond) {
    // One more every two seconds: the flood is all accepted long before, however busy the machine.
    restartServer(home.path(),
                  R"({"admission": {"allowances": {"newConnections": {"block": {"most": 5, "perSecond": 0.5}}}}})");
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    const auto soon = [] { return std::chrono::steady_clock::now() + 200ms; };
    std::vector<std::unique_ptr<RawClient>> flood;
    for (int i = 0; i < 12; ++i) flood.push_back(std::make_unique<RawClient>(process->address(), false, "127.0.0.2"));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(flood[i]->closesBy(soon())) << "link " << i;
    // Links are judged in the order they came, so by the time the last has gone, the others have been judged.
    EXPECT_TRUE(flood.back()->closesBy(std::chrono::steady_clock::now() + 30s)) << "the last link";
    for (int i = 5; i < 11; ++i) EXPECT_TRUE(flood[i]->closesBy(soon())) << "link " << i;
    EXPECT_FALSE(RawClient(process->address(), false, "127.0.0.3").closesBy(soon())) << "from another address";
    std::this_thread::sleep_for(2100ms);
    EXPECT_FALSE(RawClient(process->address(), false, "127.0.0.2").closesBy(soon())) << "two seconds later";
    EXPECT_EQ(ann.event("getVersion")["Status"], Json(0));
}

TEST_F(LinkRules, StrangersNeverHoldEverySlot) {
    // Here no stranger runs out of time to log in, however slowly a busy machine lets the test go.
    restartServer(home.path(), R"({"links": {"most": 12, "mostPerAddress": 4, "mostStrangers": 6,
        "secondsToLogIn": 60, "secondsWithinMessage": 1, "secondsOfSilence": 5, "secondsToGreet": 2}})");
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    // Strangers from three addresses, as many as all the slots: the oldest give way to the newest.
    std::vector<std::unique_ptr<RawClient>> strangers;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        for (int i = 0; i < 4; ++i) strangers.push_back(std::make_unique<RawClient>(process->address(), true, from));
    }
    const auto now = [] { return std::chrono::steady_clock::now(); };
    for (int i = 0; i < 12; ++i) EXPECT_EQ(strangers[i]->closesBy(now() + 50ms), i < 6) << "stranger " << i;
    EXPECT_TRUE(RawClient(process->address(), false, "127.0.0.4").closesBy(now() + 500ms))
        << "a fifth from one address";
    // A newcomer comes in all the same, in the place of the oldest stranger left.
    const auto bob = player("Bob");
    EXPECT_EQ(std::ranges::count_if(strangers, [&](auto& each) { return each->closesBy(now() + 10ms); }), 7);
    EXPECT_EQ(ann.event("getVersion")["Status"], Json(0));
}

TEST_F(LinkRules, WhenEverySlotIsTakenANewcomerTakesThePlaceOfTheNewestLinkOfTheBestRepresentedNetwork) {
    // Players who keep still hold their slots here, however slowly a busy machine lets the test go.
    restartServer(home.path(), R"({"links": {"most": 12, "mostPerAddress": 4, "mostStrangers": 6,
        "secondsToLogIn": 60, "secondsWithinMessage": 1, "secondsOfSilence": 60, "secondsToGreet": 2}})");
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    // Ann holds one slot. A crowd's accounts, each logged in and doing nothing, hold the others: seven from one
    // network, four from another.
    std::vector<std::unique_ptr<RawClient>> crowd, others;
    for (int i = 0; i < 7; ++i) crowd.push_back(player(fmt::format("Crowd{}", i), i < 4 ? "127.0.70.1" : "127.0.70.2"));
    for (int i = 0; i < 4; ++i) others.push_back(player(fmt::format("Other{}", i), "127.0.71.1"));

    // Two newcomers, each from a network of its own, log in all the same.
    const auto bob = player("Bob", "127.0.72.1");
    const auto cyd = player("Cyd", "127.0.73.1");
    const auto now = [] { return std::chrono::steady_clock::now(); };
    for (int i = 0; i < 7; ++i) EXPECT_EQ(crowd[i]->closesBy(now() + 50ms), i >= 5) << "crowd link " << i;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(others[i]->closesBy(now() + 10ms)) << "link " << i << " of the other";
    EXPECT_FALSE(bob->closesBy(now() + 10ms));
    EXPECT_EQ(ann.event("getVersion")["Status"], Json(0));
}

TEST_F(LinkRules, AddressesThatAnAccountLoggedInFromKeepNoStrangerInAnothersPlace) {
    restartServer(home.path(), R"({"links": {"most": 40, "mostPerAddress": 4, "mostStrangers": 6,
        "secondsToLogIn": 60, "secondsWithinMessage": 1, "secondsOfSilence": 60, "secondsToGreet": 2}})");
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    // Eve logs in once from each of six addresses, which is all it takes to make them known.
    std::vector<std::string> eves;
    for (int i = 1; i <= 6; ++i) eves.push_back(fmt::format("127.0.60.{}", i));
    for (const std::string& from : eves) player("Eve", from.c_str());

    // A newcomer's link waits for its handshake, as the crowd's do, from Eve's addresses.
    RawClient newcomer(process->address(), false, "127.0.61.1");
    std::vector<std::unique_ptr<RawClient>> crowd;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& from : eves)
            crowd.push_back(std::make_unique<RawClient>(process->address(), false, from.c_str()));
    }
    const auto now = [] { return std::chrono::steady_clock::now(); };
    EXPECT_FALSE(newcomer.closesBy(now() + 200ms));
    EXPECT_EQ(std::ranges::count_if(crowd, [&](auto& each) { return each->closesBy(now() + 10ms); }), 7);
}

TEST_F(LinkRules, AStrangerThatWaitsForItsHandshakeGoesOnlyWhenItsNetworkHasNoIdleOne) {
    // A newcomer's grace so short that a link that has shaken hands is idle as soon as it says nothing.
    restartServer(home.path(), R"({"links": {"most": 40, "mostPerAddress": 4, "mostStrangers": 6,
        "secondsToLogIn": 60, "secondsWithinMessage": 1, "secondsOfSilence": 60, "secondsToGreet": 2},
        "admission": {"limits": {"secondsOfANewcomersGrace": {"most": 0.001}}}})");
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    // The oldest waits for its handshake; the others have shaken hands and say nothing.
    RawClient waiting(process->address(), false, "127.0.80.1");
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 5; ++i)
        idle.push_back(
            std::make_unique<RawClient>(process->address(), true, fmt::format("127.0.80.{}", i / 4 + 2).c_str()));
    RawClient newcomer(process->address(), false, "127.0.80.9");
    const auto now = [] { return std::chrono::steady_clock::now(); };
    EXPECT_TRUE(idle[0]->closesBy(now() + 30s)) << "the oldest idle one";
    EXPECT_FALSE(waiting.closesBy(now() + 10ms));
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(idle[i]->closesBy(now() + 10ms)) << i;
}

TEST_F(LinkRules, WhenEverySlotIsTakenAndNoneIsIdleANewcomerTakesThePlaceOfTheNewestOfTheBestRepresentedNetwork) {
    // No link is idle here, as none has been connected for as long as a newcomer's grace, and the strangers' share is
    // larger than all the slots: only the rule for a full house decides.
    restartServer(home.path(), R"({"links": {"most": 12, "mostPerAddress": 4, "mostStrangers": 13,
        "secondsToLogIn": 60, "secondsWithinMessage": 1, "secondsOfSilence": 60, "secondsToGreet": 2},
        "admission": {"limits": {"secondsOfANewcomersGrace": {"most": 600}}}})");
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    // Beside Ann, seven links of one network that wait for their handshakes, and four of another.
    std::vector<std::unique_ptr<RawClient>> crowd, others;
    for (int i = 0; i < 7; ++i)
        crowd.push_back(std::make_unique<RawClient>(process->address(), false, i < 4 ? "127.0.90.1" : "127.0.90.2"));
    for (int i = 0; i < 4; ++i) others.push_back(std::make_unique<RawClient>(process->address(), false, "127.0.91.1"));

    RawClient newcomer(process->address(), false, "127.0.92.1");
    const auto now = [] { return std::chrono::steady_clock::now(); };
    EXPECT_TRUE(crowd.back()->closesBy(now() + 30s)) << "the newest of the crowd";
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(crowd[i]->closesBy(now() + 10ms)) << "crowd link " << i;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(others[i]->closesBy(now() + 10ms)) << "link " << i << " of the other";
    EXPECT_FALSE(newcomer.closesBy(now() + 10ms));
    EXPECT_EQ(ann.event("getVersion")["Status"], Json(0));
}

TEST_F(LinkRules, ACrowdWhoseLinksAllWaitMakesRoomWithItsOwnNotWithASmallerNetworksIdleLink) {
    // Of two networks, the crowd's holds more links, and all of them wait for their handshakes; the other's have
    // shaken hands and say nothing, so that they are idle at once. Either share of the slots, once full, must be
    // made room in from the crowd's.
    const struct {
        const char* share;
        const char* links;
        bool oldestGoes;
    } shares[] = {
        {"every slot", R"("most": 6, "mostStrangers": 13)", false},
        {"the strangers' share", R"("most": 40, "mostStrangers": 5)", true},
    };
    const auto now = [] { return std::chrono::steady_clock::now(); };
    for (const auto& [share, links, oldestGoes] : shares) {
        restartServer(home.path(), fmt::format(R"({{"links": {{{}, "mostPerAddress": 4, "secondsToLogIn": 60,
            "secondsWithinMessage": 1, "secondsOfSilence": 60, "secondsToGreet": 2}},
            "admission": {{"limits": {{"secondsOfANewcomersGrace": {{"most": 0.001}}}}}}}})",
                                               links));
        ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
        std::vector<std::unique_ptr<RawClient>> idle, crowd;
        for (int i = 0; i < 2; ++i) {
            idle.push_back(std::make_unique<RawClient>(process->address(), true, "127.0.96.1"));
            // Answered, so the server holds it as a link that has shaken hands.
            idle.back()->write(framed(R"({"id":1,"kind":"ping","body":{}})"));
            std::string answer;
            idle.back()->readUntil(answer, R"("id":1)");
        }
        for (int i = 0; i < 3; ++i)
            crowd.push_back(std::make_unique<RawClient>(process->address(), false, "127.0.95.1"));

        RawClient newcomer(process->address(), false, "127.0.97.1");
        EXPECT_TRUE((oldestGoes ? crowd.front() : crowd.back())->closesBy(now() + 30s)) << share;
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(idle[i]->closesBy(now() + 10ms)) << share << ": idle link " << i;
        EXPECT_FALSE(newcomer.closesBy(now() + 10ms)) << share;
        EXPECT_EQ(ann.event("getVersion")["Status"], Json(0)) << share;
    }
}

/// Takes a new seat for the client, and enters it from `from` on a link of its own.
std::unique_ptr<RawClient> enterNewSeat(TestClient& client, const Address& server, const char* from, bool greet) {
    client.matches.clear();
    client.ask(Ask::matchmaking(match_code::kTown, "Kingdom0", 0));
    client.pollUntil([&] { return !client.matches.empty(); });
    auto link = std::make_unique<RawClient>(server, true, from);
    link->write(framed(Json::object({{"relayToken", client.matches.back().accessToken}}).dump()));
    const RelayMessage hello{.packet = {.opCode = op::kHello, .data = {"1:Ann"}, .targets = {kRelayPeer}}};
    if (greet) link->write(framed(hello.encode()));
    return link;
}

TEST_F(LinkRules, ARelayLinkEndsWithItsSeatAndASilentSeatIsGivenUp) {
    // One player takes seat after seat, filling every slot, each from one of three addresses.
    std::vector<std::unique_ptr<RawClient>> links;
    const char* const addresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4"};
    for (int i = 0; i < 11; ++i) links.push_back(enterNewSeat(ann, process->address(), addresses[i % 3], true));
    const auto now = [] { return std::chrono::steady_clock::now(); };
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(links[i]->closesBy(now() + 1s)) << "the link of given-up seat " << i;
        links[i].reset();
    }
    // Another player gets in, and takes a seat that says nothing.
    const auto bob = player("Bob");
    TestClient cyd(connector, {.userName = "Cyd"});
    const auto silent = enterNewSeat(cyd, process->address(), "127.0.0.5", false);
    const auto start = now();
    EXPECT_TRUE(silent->closesBy(start + 4s)) << "a seat that never greets";
    EXPECT_GT(now() - start, 1s);
    EXPECT_FALSE(links.back()->closesBy(now())) << "a seat that has greeted";
}

TEST_F(Network, AFlooderIsCutOffAndTheSlowReaderKeepsItsSeat) {
    TestClient bob(connector, {.userName = "Bob"});
    TestClient cyd(connector, {.userName = "Cyd"});
    ann.joinMatch(match_code::kTown, "Kingdom0");
    cyd.joinMatch(match_code::kTown, "Kingdom0");
    bob.ask(Ask::matchmaking(match_code::kTown, "Kingdom0", 0));
    bob.pollUntil([&] { return !bob.matches.empty(); });
    RawClient slow(process->address(), true);
    slow.throttle();
    slow.write(framed(Json::object({{"relayToken", bob.matches.at(0).accessToken}}).dump()));
    ann.pollUntil([&] { return ann.relay.activePeers().size() == 3; });

    // 30 KB packets at up to 30 MB/s, some 40 MB, while the slow one reads nothing.
    for (int i = 0; i < 1300 && ann.relay.ready(); ++i) {
        ann.relay.send({.opCode = op::kChat, .bytes = std::vector<std::uint8_t>(30000)});
        std::this_thread::sleep_for(1ms);
        if (i % 20 == 0) ann.poll();
    }
    EXPECT_TRUE(ann.pollUntil([&] { return !ann.relay.ready(); }, 10)) << "the flooder keeps its seat";
    cyd.sendToPeers(op::kChat, {"Cyd", "still here"});
    std::string received;
    slow.readUntil(received, "still here");
    EXPECT_TRUE(containsText(received, "still here")) << "the slow reader has lost its seat";
}

TEST_F(Network, ASeatPaysForWhatItsHellosSendToTheOthers) {
    // Each hello is small and well within the budget, but makes the roster go to every seat.
    restartServer(home.path(),
                  R"({"admission": {"allowances": {"relayBytes": {"seat": {"most": 16384, "perSecond": 8192}}}}})");
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    TestClient bob(connector, {.userName = "Bob"});
    TestClient cyd(connector, {.userName = "Cyd"});
    for (TestClient* client : {&ann, &bob, &cyd}) client->joinMatch(match_code::kTown, "Kingdom0");
    EXPECT_TRUE(bob.pollUntil([&] {
        const auto rosters = bob.takePackets(op::kHello);
        return !rosters.empty() && rosters.back().data.getString(1) == "1:Ann/2:Bob/3:Cyd";
    }));
    for (int i = 0; i < 300 && cyd.relay.ready(); ++i) {
        cyd.sendToRelay(op::kHello, {"3:Cyd"});
        cyd.pollUntil([] { return false; }, 0.01);
    }
    EXPECT_FALSE(cyd.relay.ready()) << "some 3 KB a second of hellos sent some 25 KB a second to the others";
    bob.sendToPeers(op::kChat, {"still here"});
    EXPECT_TRUE(ann.pollUntil([&] { return !ann.takePackets(op::kChat).empty(); }));
}

TEST_F(Network, AChatterWhoGoesOnIsRefused) {
    TestClient bob(connector, {.userName = "Bob"});
    const std::string world = "WORLDTEAMEnglish0";
    ann.ask(Ask::createTeam(world, world, world));
    bob.ask(Ask::joinTeam(world, world));
    const auto say = [&](int line) { return ann.ask(Ask::teamChat(world, world, fmt::format("line {}", line))); };
    int said = 0;
    while (said < 100 && !say(said).hasErrors()) ++said;
    EXPECT_EQ(said, 10) << "lines at once";
    EXPECT_TRUE(say(said).errorContains("TOO_MANY"));
    std::this_thread::sleep_for(600ms);
    EXPECT_FALSE(say(said++).hasErrors()) << "after half a second";
    EXPECT_TRUE(bob.pollUntil([&] { return bob.chat.size() == 11u; }));
}

TEST_F(Network, AQuietSeatSavesUpNoMoreThanTwoSecondsOfBudget) {
    restartServer(home.path(),
                  R"({"admission": {"allowances": {"relayBytes": {"seat": {"most": 16384, "perSecond": 8192}}}}})");
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    TestClient bob(connector, {.userName = "Bob"});
    ann.joinMatch(match_code::kTown, "Kingdom0");
    bob.joinMatch(match_code::kTown, "Kingdom0");
    std::this_thread::sleep_for(2s);
    // Some 24 KB with what goes on to Bob: more than the bucket holds, less than two quiet seconds would add to it.
    for (int i = 0; i < 3; ++i) ann.relay.send({.opCode = op::kChat, .bytes = std::vector<std::uint8_t>(4000)});
    EXPECT_TRUE(ann.pollUntil([&] { return !ann.relay.ready(); }, 5));
    EXPECT_TRUE(bob.relay.ready());
}

TEST_F(Network, AReaderWhoNeverReadsHoldsLittle) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer holds on to freed memory";
#endif
    // Answered in full, not refused, however fast they ask.
    restartServer(home.path(), flatOut());
    ASSERT_TRUE(ann.pollUntil([&] { return ann.session.status() == BackendStatus::Online; }));
    const auto status = [this](std::string_view field) {
        std::ifstream file(fmt::format("/proc/{}/status", process->pid()));
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with(field)) return std::stol(line.substr(field.size() + 1));
        }
        return 0L;
    };
    constexpr int kDeaf = 8;
    std::vector<std::unique_ptr<RawClient>> deaf;
    for (int i = 0; i < kDeaf; ++i) {
        deaf.push_back(std::make_unique<RawClient>(process->address(), true));
        deaf.back()->throttle();
        deaf.back()->write(registration(fmt::format("Deaf{}", i)));
        std::string answer;
        deaf.back()->readUntil(answer, "token");
    }
    const long before = status("VmRSS:");
    std::ofstream(fmt::format("/proc/{}/clear_refs", process->pid())) << "5";  // and the peak forgotten
    std::vector<std::thread> askers;
    for (const auto& client : deaf) {
        askers.emplace_back([&client] {
            const std::string ask = framed(R"({"id":3,"kind":"event","body":{"key":"GETSUNWI"}})");
            for (int asked = 0; asked < 1'000'000 && client->write(ask);) ++asked;
        });
    }
    for (std::thread& asker : askers) asker.join();
    // Each held about 2.6 MB before it was cut off, when waiting and written answers were counted apart.
    EXPECT_LT(status("VmHWM:") - before, kDeaf * 1024) << "kB at the peak";
    // Ann has said nothing meanwhile, which on a busy machine may be long enough for the server to close her link:
    // her game would log in again by itself, and be served.
    ASSERT_TRUE(ann.pollUntil([&] { return !ann.ask(Ask::event("getVersion")).errorContains("LOST"); }));
    EXPECT_EQ(ann.event("getVersion")["Status"], Json(0));
}

TEST_F(Network, AChangedCertificateIsRefused) {
    const TemporaryFolder impostor;
    restartServer(impostor.path());
    ASSERT_TRUE(ann.pollUntil([&] { return ann.session.status() == BackendStatus::Untrusted; }));
    EXPECT_TRUE(ann.ask(Ask::registration("Ann", "open sesame")).errorContains("CERTIFICATE_CHANGED"));
}

TEST_F(Network, WhatCannotStartSaysWhyInOneLine) {
    const TemporaryFolder other;
    std::ofstream(other.file("taken")) << "a file";
    const std::pair<std::string, const char*> failures[] = {
        {ServerProcess(other.path(), process->address().port).kill(), "Cannot listen on 127.0.0.1"},
        {ServerProcess(home.path()).kill(), "in use by another server"},
        {ServerProcess(other.file("taken/home")).kill(), "Cannot write to"},
    };
    for (const auto& [output, reason] : failures) {
        EXPECT_TRUE(containsText(output, reason)) << output;
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    }
}

/// A link whose answers wait, as many as the test likes.
struct Unread final : Remote {
    void send(std::string, const Sending&) override {}
    void close() override { closed = true; }
    std::size_t unsentBytes() const override { return unsent; }

    std::size_t unsent = 0;
    bool closed = false;
};

TEST(Holding, AnswersLeftUnreadCountWithTheRequestsThatWaitBehindAPasswordCheck) {
    for (const std::size_t unsent : {0, 200 * 1024}) {
        EventLoop loop;
        server::Server server(loop, {.threaded = false, .passwordCost = 4});
        const auto link = std::make_shared<Unread>();
        link->unsent = unsent;
        server.opened(link);
        const Json credentials = Json::object({{"userName", "Ann"}, {"password", "open sesame"}, {"displayName", ""}});
        server.received(link, Json::object({{"id", 1}, {"kind", "register"}, {"body", credentials}}).dump());
        // Some 120 KB wait behind the check, which has yet to run.
        const std::string padded(60 * 1024, 'x');
        for (int id = 2; id <= 3; ++id) {
            server.received(
                link, Json::object({{"id", id}, {"kind", "ping"}, {"body", Json::object({{"pad", padded}})}}).dump());
        }
        loop.runReady();
        EXPECT_EQ(link->closed, unsent > 0) << unsent << " bytes unread";
    }
}

/// A link that keeps what it is sent.
struct Recording final : Remote {
    void send(std::string message, const Sending&) override { sent.push_back(std::move(message)); }
    void close() override {}

    std::vector<std::string> sent;
};

TEST(Outbox, OfOneTopicForOneLinkOnlyTheNewestGoes) {
    server::Outbox outbox;
    const auto one = std::make_shared<Recording>(), other = std::make_shared<Recording>();
    const Sending toast{Sending::Cause::Passing, "friendRequestMessage/Eve"};
    outbox.send(one, "asked", toast);
    outbox.send(one, "a line", {Sending::Cause::Passing});
    outbox.send(other, "asked", toast);
    outbox.send(one, "withdrawn", toast);
    outbox.deliver();
    EXPECT_EQ(one->sent, (std::vector<std::string>{"a line", "withdrawn"}));
    EXPECT_EQ(other->sent, std::vector<std::string>{"asked"});
}

/// A link from an address of the test's choosing, that keeps the answers. Loopback has one IPv6 address, so the
/// addresses of one host's /64 come to the server this way.
struct FromAddress final : Remote {
    explicit FromAddress(std::string address) : address(std::move(address)) {}
    void send(std::string message, const Sending&) override { answers.push_back(Json::parse(message)); }
    void close() override {}
    void holdLogInTime(bool held) override { logInTimeHeld = held; }
    std::string peerAddress() const override { return address; }

    std::string address;
    std::vector<Json> answers;
    bool logInTimeHeld = false;
};

TEST(Holding, AStrangersFirstTwoChecksStopItsTimeToLogInAndEachHoldEndsWithItsAnswer) {
    EventLoop loop;
    server::Server server(loop, {.threaded = false, .passwordCost = 4});
    const auto link = std::make_shared<FromAddress>("127.0.70.1");
    server.opened(link);
    // Whether the time to log in stood still while the check waited; each is answered, and its hold let go.
    const auto heldWhileChecked = [&](int id, const char* kind, const char* password) {
        const Json body = Json::object({{"userName", "Ann"}, {"password", password}, {"displayName", ""}});
        server.received(link, Json::object({{"id", id}, {"kind", kind}, {"body", body}}).dump());
        // A message behind it waits for its answer.
        server.received(link, Json::object({{"id", 100 + id}, {"kind", "ping"}, {"body", Json::object()}}).dump());
        const bool held = link->logInTimeHeld && link->answers.size() == 2u * (id - 1);
        loop.runReady();
        EXPECT_EQ(link->answers.size(), 2u * id) << kind;
        EXPECT_FALSE(link->logInTimeHeld) << kind;
        return held;
    };
    // The registration's turn and its check are one wait.
    EXPECT_TRUE(heldWhileChecked(1, "register", "pw"));
    EXPECT_TRUE(heldWhileChecked(2, "authenticate", "wrong"));
    EXPECT_FALSE(heldWhileChecked(3, "authenticate", "wrong"));
    server.closed(link);
}

TEST(Holding, ARequestWhoseLinkWasCutWhileItsCheckWaitedIsNotCarriedOut) {
    EventLoop loop;
    server::Server server(loop, {.threaded = false, .passwordCost = 4});
    const auto cut = std::make_shared<Unread>();
    cut->unsent = 300 * 1024;  // more than it may leave unsent, once a message waits behind the check
    server.opened(cut);
    const Json credentials = Json::object({{"userName", "Ann"}, {"password", "pw"}, {"displayName", ""}});
    server.received(cut, Json::object({{"id", 1}, {"kind", "register"}, {"body", credentials}}).dump());
    server.received(cut, Json::object({{"id", 2}, {"kind", "ping"}, {"body", Json::object()}}).dump());
    loop.runReady();
    ASSERT_TRUE(cut->closed);
    server.closed(cut);
    const auto later = std::make_shared<FromAddress>("127.0.71.1");
    server.opened(later);
    server.received(later, Json::object({{"id", 1}, {"kind", "authenticate"}, {"body", credentials}}).dump());
    loop.runReady();
    ASSERT_EQ(later->answers.size(), 1u);
    EXPECT_FALSE(later->answers[0]["errors"].isNull()) << "no account was made";
    server.closed(later);
}

TEST(AddressBlocks, TheAddressesOfOneIPv6HostShareTheLimitsOfOneAddress) {
    EventLoop loop;
    server::Server server(
        loop, {.threaded = false,
               .passwordCost = 4,
               .settings = Json::parse(R"({"admission": {"allowances": {"registrations": {"block": {"most": 2}}}}})")});
    int made = 0;
    const auto ask = [&](const std::string& from, const char* kind, const std::string& userName,
                         const char* password = "pw") {
        const auto link = std::make_shared<FromAddress>(from);
        server.opened(link);
        const Json body = Json::object({{"userName", userName}, {"password", password}, {"displayName", ""}});
        server.received(link, Json::object({{"id", ++made}, {"kind", kind}, {"body", body}}).dump());
        loop.runReady();
        server.closed(link);
        loop.runReady();
        return link->answers.at(0)["errors"];
    };
    EXPECT_TRUE(ask("2001:db8:1:2::1", "register", "New1").isNull());
    EXPECT_TRUE(ask("2001:db8:1:2:aaaa::7", "register", "New2").isNull());
    EXPECT_EQ(ask("2001:db8:1:2::3", "register", "New3"), Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
    EXPECT_TRUE(ask("2001:db8:1:3::1", "register", "New4").isNull()) << "another host";

    // Five failures are free, and a sixth pauses the host, whichever of its addresses the next comes from.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(ask(fmt::format("2001:db8:1:3::{:x}", 16 + i), "authenticate", "New1", "wrong"),
                  Json::object({{"DETAILS", "UNRECOGNISED"}}))
            << i;
    }
    EXPECT_EQ(ask("2001:db8:1:3:ffff::1", "authenticate", "New4", "wrong"),
              Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
    EXPECT_EQ(ask("2001:db8:1:4::1", "authenticate", "New2", "wrong"), Json::object({{"DETAILS", "UNRECOGNISED"}}))
        << "another host is checked";
}

TEST(KnownAddresses, AnIPv6PlayerIsAtHomeAnywhereInTheBlockOfItsHost) {
    EventLoop loop;
    std::int64_t now = 1'000'000'000;
    server::Server server(loop, {.clock = [&] { return now; }, .threaded = false, .passwordCost = 4});
    const auto ask = [&](const std::string& from, const char* kind, const char* password) {
        const auto link = std::make_shared<FromAddress>(from);
        server.opened(link);
        const Json body = Json::object({{"userName", "Ann"}, {"password", password}, {"displayName", ""}});
        server.received(link, Json::object({{"id", 1}, {"kind", kind}, {"body", body}}).dump());
        loop.runReady();
        server.closed(link);
        loop.runReady();
        return link->answers.at(0)["errors"];
    };
    ASSERT_TRUE(ask("2001:db8:5:6::1", "register", "pw").isNull());
    ASSERT_TRUE(ask("2001:db8:5:6::1", "authenticate", "pw").isNull());
    // A guesser, each try from a host of its own, until the account is paused for every address but its own.
    const Json paused = Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}});
    int tries = 0;
    for (; tries < 100 && ask(fmt::format("2001:db8:9:{:x}::1", tries), "authenticate", "pw") != paused; ++tries)
        ask(fmt::format("2001:db8:9:{:x}::2", tries), "authenticate", "wrong");
    ASSERT_LT(tries, 100);
    // The player's temporary address has changed since, within the block of its host.
    EXPECT_TRUE(ask("2001:db8:5:6:abcd::7", "authenticate", "pw").isNull());
}

TEST(Turns, ABlockWaitsForOneTurnAtATime) {
    EventLoop loop;
    std::int64_t now = 1'000'000'000;
    server::Server server(loop, {.clock = [&] { return now; },
                                 .threaded = false,
                                 .passwordCost = 4,
                                 .settings = Json::parse(R"({"admission": {"allowances": {"registrations":
                                     {"everyone": {"most": 1, "perSecond": 5}}}}})")});
    int made = 0;
    const auto registers = [&](const std::string& from) {
        const auto link = std::make_shared<FromAddress>(from);
        server.opened(link);
        const Json body =
            Json::object({{"userName", fmt::format("New{}", made++)}, {"password", "pw"}, {"displayName", ""}});
        server.received(link, Json::object({{"id", 1}, {"kind", "register"}, {"body", body}}).dump());
        loop.runReady();
        return link;
    };
    const auto first = registers("127.0.42.1");  // takes the one turn there is
    const auto waits = registers("127.0.43.1");
    const auto again = registers("127.0.43.1");  // the same block, on a link of its own
    ASSERT_EQ(again->answers.size(), 1u) << "refused at once";
    EXPECT_EQ(again->answers[0]["errors"], Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
    EXPECT_TRUE(waits->answers.empty());
    EXPECT_TRUE(waits->logInTimeHeld);
    now += 250;
    server.tick();
    loop.runReady();
    ASSERT_EQ(waits->answers.size(), 1u);
    EXPECT_TRUE(waits->answers[0]["body"].has("userId"));
    EXPECT_FALSE(waits->logInTimeHeld);
    for (const auto& link : {first, waits, again}) server.closed(link);
}

TEST(Turns, OfNetworksServedAlikeTheOneThatWaitedLongestGoesFirstAndOneThatOutwaitsItsTimeIsRefused) {
    EventLoop loop;
    std::int64_t now = 1'000'000'000;
    // One turn a second, and none saved up: each of three that wait is told that its turn comes within its time.
    server::Server server(loop, {.clock = [&] { return now; },
                                 .threaded = false,
                                 .passwordCost = 4,
                                 .settings = Json::parse(R"({"admission": {"allowances": {"registrations":
                                     {"everyone": {"most": 1, "perSecond": 1}}}}})")});
    std::vector<std::shared_ptr<FromAddress>> links;
    for (int network = 0; network < 4; ++network) {
        links.push_back(std::make_shared<FromAddress>(fmt::format("127.0.{}.1", 50 + network)));
        server.opened(links.back());
        const Json body =
            Json::object({{"userName", fmt::format("New{}", network)}, {"password", "pw"}, {"displayName", ""}});
        server.received(links.back(), Json::object({{"id", 1}, {"kind", "register"}, {"body", body}}).dump());
        loop.runReady();
        now += 10;
    }
    const auto answered = [&] {
        std::string which;
        for (const auto& link : links)
            which += link->answers.empty() ? '.' : link->answers[0]["errors"].isNull() ? 'y' : 'n';
        return which;
    };
    EXPECT_EQ(answered(), "y...") << "the first took the one turn there was";
    const auto at = [&](std::int64_t since) {
        now = 1'000'000'000 + since;
        server.tick();
        loop.runReady();
        return answered();
    };
    EXPECT_EQ(at(1000), "yy..");
    EXPECT_EQ(at(2010), "yyy.");
    // The last has waited its two seconds, and no turn has come: it is refused, and no longer held.
    EXPECT_EQ(at(2031), "yyyn");
    EXPECT_EQ(links[3]->answers[0]["errors"], Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
    EXPECT_FALSE(links[3]->logInTimeHeld);
    for (const auto& link : links) server.closed(link);
}

/// A server in this process that is handed password checks from addresses of the test's choosing. Without threads
/// the checks wait until the loop runs, so all that are handed over wait at once; nothing then can make way for a
/// newcomer, which is refused instead. With threads, the workers take a check at a time while the others wait: each
/// costs them far longer than it takes to hand the server all of them.
struct Checking {
    explicit Checking(bool threaded, const char* settings = "{}")
        : server(loop, {.threaded = threaded, .passwordCost = threaded ? 12 : 4, .settings = Json::parse(settings)}) {}

    std::shared_ptr<FromAddress> asks(const char* kind, const std::string& userName, const std::string& from) {
        const auto link = std::make_shared<FromAddress>(from);
        server.opened(link);
        const Json body = Json::object({{"userName", userName}, {"password", "pw"}, {"displayName", ""}});
        server.received(link, Json::object({{"id", 1}, {"kind", kind}, {"body", body}}).dump());
        return link;
    }
    /// Until each link has its answer.
    void settle(const std::vector<std::shared_ptr<FromAddress>>& links) {
        for (const auto limit = std::chrono::steady_clock::now() + 120s; std::chrono::steady_clock::now() < limit;
             std::this_thread::sleep_for(2ms)) {
            loop.runReady();
            if (std::ranges::none_of(links, [](const auto& link) { return link->answers.empty(); })) return;
        }
    }
    bool made(const char* kind, const std::string& userName, const std::string& from) {
        const auto link = asks(kind, userName, from);
        settle({link});
        return checked(link);
    }
    static bool checked(const std::shared_ptr<FromAddress>& link) {
        return !link->answers.empty() && link->answers[0]["errors"].isNull();
    }
    /// How many were checked; the others must have been refused as too many.
    static std::ptrdiff_t countChecked(const std::vector<std::shared_ptr<FromAddress>>& links) {
        for (const auto& link : links) {
            if (!checked(link)) {
                EXPECT_EQ(link->answers.at(0)["errors"], Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
            }
        }
        return std::ranges::count_if(links, checked);
    }

    EventLoop loop;
    server::Server server;
};

TEST(Checks, AnAddressHasFourPasswordChecksWaitingAtMostAndAnotherIsStillChecked) {
    Checking checking(false);
    ASSERT_TRUE(checking.made("register", "Ann", "127.0.60.1"));
    std::vector<std::shared_ptr<FromAddress>> crowd;
    for (int i = 0; i < 5; ++i) crowd.push_back(checking.asks("authenticate", "Ann", "127.0.61.1"));
    const auto elsewhere = checking.asks("authenticate", "Ann", "127.0.62.1");
    checking.settle(crowd);
    EXPECT_EQ(crowd[4]->answers.at(0)["errors"], Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
    crowd.pop_back();
    EXPECT_EQ(Checking::countChecked(crowd), 4);
    EXPECT_TRUE(Checking::checked(elsewhere));
}

TEST(Checks, ThirtyTwoLoginsFromTheirOwnAddressesWaitBesideTheOthersAndTheOldestMakesWay) {
    for (const bool threaded : {false, true}) {
        Checking checking(threaded);
        const auto home = [](int account) { return fmt::format("127.0.{}.1", 80 + account); };
        // Nine players, each at home at an address of its own once it has logged in there.
        constexpr int kPlayers = 9;
        for (int account = 0; account < kPlayers; ++account) {
            const std::string name = fmt::format("Home{}", account);
            ASSERT_TRUE(checking.made("register", name, home(account)) &&
                        checking.made("authenticate", name, home(account)));
        }
        // Four each, as many as an address may have waiting: 36 together, four more than their share.
        std::vector<std::shared_ptr<FromAddress>> logins;
        for (int round = 0; round < 4; ++round) {
            for (int account = 0; account < kPlayers; ++account)
                logins.push_back(checking.asks("authenticate", fmt::format("Home{}", account), home(account)));
        }
        const auto stranger = checking.asks("authenticate", "Home0", "127.0.99.1");  // not one of them
        checking.settle(logins);
        checking.settle({stranger});
        EXPECT_TRUE(Checking::checked(stranger)) << threaded;
        EXPECT_EQ(Checking::countChecked(logins), 32) << threaded;
        if (threaded) {
            for (std::size_t i = logins.size() - 4; i < logins.size(); ++i)
                EXPECT_TRUE(Checking::checked(logins[i])) << i;
        }
    }
}

TEST(Checks, TheQueueHolds256ChecksOf32RegistrationsAtMostAndTheOldestRegistrationMakesWayFirst) {
    for (const bool threaded : {false, true}) {
        // More registrations at once than everyone may make, which is not what this is about.
        Checking checking(threaded, R"({"admission": {"allowances": {"registrations": {"everyone": {"most": 100}}}}})");
        // Few enough checks of each account for its allowance.
        constexpr int kAccounts = 55;
        for (int account = 0; account < kAccounts; ++account)
            ASSERT_TRUE(checking.made("register", fmt::format("Far{}", account), fmt::format("127.1.{}.1", account)));
        int asked = 0;
        const auto logIn = [&] {
            const int i = asked++;
            return checking.asks("authenticate", fmt::format("Far{}", i % kAccounts), fmt::format("127.2.{}.1", i / 4));
        };
        // 34 newcomers, each from an address of its own: two more than the registrations' share.
        std::vector<std::shared_ptr<FromAddress>> registrations;
        for (int i = 0; i < 34; ++i)
            registrations.push_back(checking.asks("register", fmt::format("New{}", i), fmt::format("127.3.{}.1", i)));
        // With them, 224 logins from 56 addresses fill the queue, and one more comes after.
        std::vector<std::shared_ptr<FromAddress>> logins;
        for (int i = 0; i < 225; ++i) logins.push_back(logIn());
        checking.settle(registrations);
        checking.settle(logins);
        if (threaded) {
            // The oldest made way each time, and for the last login a registration did.
            EXPECT_EQ(Checking::countChecked(registrations), 31);
            EXPECT_EQ(Checking::countChecked(logins), 225);
            for (std::size_t i = registrations.size() - 2; i < registrations.size(); ++i)
                EXPECT_TRUE(Checking::checked(registrations[i])) << i;
        } else {
            EXPECT_EQ(Checking::countChecked(registrations), 32);
            EXPECT_EQ(Checking::countChecked(logins), 224);
            EXPECT_FALSE(Checking::checked(logins.back()));
        }
        // With no registration waiting, a login makes way for the newcomer.
        logins.clear();
        for (int i = 0; i < 257; ++i) logins.push_back(logIn());
        checking.settle(logins);
        EXPECT_EQ(Checking::countChecked(logins), 256) << threaded;
        EXPECT_EQ(Checking::checked(logins.back()), threaded);
    }
}

TEST(Turns, TheNextRegistrationTurnGoesToTheNetworkServedLeastLately) {
    const std::pair<const char*, std::string (*)(int)> crowds[] = {
        {"fresh IPv4 addresses of two networks", [](int i) { return fmt::format("127.1.{}.{}", i % 2, i / 2 + 1); }},
        {"fresh IPv6 hosts of one network", [](int i) { return fmt::format("2001:db8:7:{:x}::1", i); }},
    };
    for (const auto& [crowdName, crowdAddress] : crowds) {
        EventLoop loop;
        std::int64_t now = 1'000'000'000;
        // One turn a fifth of a second, and none saved up.
        server::Server server(loop, {.clock = [&] { return now; },
                                     .threaded = false,
                                     .passwordCost = 4,
                                     .settings = Json::parse(R"({"admission": {"allowances": {"registrations":
                                         {"everyone": {"most": 1, "perSecond": 5}}}}})")});
        const auto registers = [&](const std::string& from, const std::string& userName) {
            const auto link = std::make_shared<FromAddress>(from);
            server.opened(link);
            const Json body = Json::object({{"userName", userName}, {"password", "pw"}, {"displayName", ""}});
            server.received(link, Json::object({{"id", 1}, {"kind", "register"}, {"body", body}}).dump());
            loop.runReady();
            return link;
        };
        const auto nextTurn = [&] {
            now += 250;
            server.tick();
            loop.runReady();
        };
        std::vector<std::shared_ptr<FromAddress>> crowd;
        for (int i = 0; i < 20; ++i) crowd.push_back(registers(crowdAddress(i), fmt::format("Crowd{}", i)));
        for (int turn = 0; turn < 4; ++turn) nextTurn();
        EXPECT_EQ(std::ranges::count_if(crowd, [](const auto& link) { return !link->answers.empty(); }), 5)
            << crowdName;

        // Every address of the crowd has spent nothing of its own, as a newcomer has not; its networks have.
        const auto newcomer = registers("127.0.41.1", "Newcomer");
        nextTurn();
        EXPECT_EQ(newcomer->answers.size(), 1u) << crowdName << ": the newcomer waits behind the crowd";
        EXPECT_TRUE(!newcomer->answers.empty() && newcomer->answers[0]["body"].has("userId")) << crowdName;
        for (const auto& link : crowd) server.closed(link);
        server.closed(newcomer);
    }
}

/// Registers through a link of its own from `from`, and returns the answer's errors (null when it is made).
class Registrar {
public:
    explicit Registrar(server::Server& server, EventLoop& loop) : server_(server), loop_(loop) {}
    Json registers(const std::string& from, const std::string& userName, const char* kind = "register") {
        const auto link = std::make_shared<FromAddress>(from);
        server_.opened(link);
        const Json body = Json::object({{"userName", userName}, {"password", "pw"}, {"displayName", ""}});
        server_.received(link, Json::object({{"id", 1}, {"kind", kind}, {"body", body}}).dump());
        loop_.runReady();
        server_.closed(link);
        loop_.runReady();
        return link->answers.empty() ? Json("no answer") : link->answers[0]["errors"];
    }

private:
    server::Server& server_;
    EventLoop& loop_;
};

TEST(Registrations, ANetworkMakesSoManyAccountsADayOnTheShippedSettings) {
    EventLoop loop;
    std::int64_t now = 1'000'000'000;
    server::Server server(loop, {.clock = [&] { return now; }, .threaded = false, .passwordCost = 4});
    Registrar registrar(server, loop);
    // One a minute from one network, each from a fresh address, for a day: well within the hour's allowance.
    int made = 0;
    Json refusal;
    for (int minute = 0; minute < 24 * 60; ++minute, now += 60'000) {
        const Json errors =
            registrar.registers(fmt::format("127.0.50.{}", minute % 250 + 1), fmt::format("New{}", minute));
        if (errors.isNull()) ++made;
        if (!errors.isNull() && refusal.isNull()) refusal = errors;
    }
    EXPECT_GE(made, 150) << "a network's newcomers still get in";
    EXPECT_LE(made, 200) << "a day's bound and what it fills up again in a day";
    EXPECT_EQ(refusal, Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
    EXPECT_TRUE(registrar.registers("127.0.60.1", "Newcomer").isNull()) << "from another network";
}

TEST(Registrations, PastTheAccountsDiskNoAccountIsMadeAndEveryPlayerGoesOn) {
    EventLoop loop;
    // The bound is what this is about: a little above what an empty database takes, so that a test can fill it.
    server::Server server(
        loop, {.threaded = false, .passwordCost = 4, .settings = Json::parse(R"({"accountsMegabytes": 2})")});
    Registrar registrar(server, loop);
    ASSERT_TRUE(registrar.registers("127.0.20.1", "Ann").isNull());
    // Data that fills the file past the bound, as many accounts' saves would.
    const auto fill = [&](bool full) {
        server.perform([full](server::Context& context) {
            context.db.run("CREATE TABLE IF NOT EXISTS ballast (bytes BLOB)");
            full ? context.db.run("INSERT INTO ballast VALUES (zeroblob(2 * 1024 * 1024))")
                 : context.db.run("DELETE FROM ballast");
        });
        loop.runReady();
    };
    fill(true);
    EXPECT_EQ(registrar.registers("127.0.21.1", "Bob"), Json::object({{"registration", "CLOSED"}}));
    EXPECT_EQ(registrar.registers("127.0.20.1", "Ann"), Json::object({{"USERNAME", "TAKEN"}}))
        << "as a returning guest's registration is answered, so that it goes on to log in";
    EXPECT_TRUE(registrar.registers("127.0.20.1", "Ann", "authenticate").isNull());
    // The operator makes room, and newcomers are let in again.
    fill(false);
    EXPECT_TRUE(registrar.registers("127.0.21.1", "Bob").isNull());
}

TEST(Embedded, ASaveSentJustBeforeQuittingIsKept) {
    const TemporaryFolder home;
    const server::Options options{.databaseFile = home.file("server.db"), .passwordCost = 4};
    {
        EmbeddedServer server(options);
        TestClient ann(server, {.userName = "Ann"});
        for (int i = 1; i <= 200; ++i)
            ann.session.send(Ask::event("setGoods", {{"NickName", "Ann"}, {"Item", std::to_string(i)}}));
    }
    EmbeddedServer server(options);
    EXPECT_EQ(TestClient(server, {.userName = "Ann"}).event("getGoods", {{"NickName", "Ann"}})["Goods"], Json("200"));
}

}  // namespace
}  // namespace hw
