// The real server program, over TLS on loopback.

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <csignal>
#include <fstream>

#include "platform/base/random.hpp"
#include "platform/net/tls_connector.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "platform/text/strings.hpp"
#include "server/server_test.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;

/// A blocking connection that writes whatever it is told to, with or without TLS.
class RawClient {
public:
    RawClient(const Address& address, bool secure) {
        std::signal(SIGPIPE, SIG_IGN);
        stream_.reset(secure ? BIO_new_ssl_connect(tls_.get()) : BIO_new(BIO_s_connect()));
        BIO_set_conn_hostname(stream_.get(), address.text().c_str());
        EXPECT_EQ(BIO_do_connect(stream_.get()), 1);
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

std::string framed(const std::string& message) {
    std::string frame;
    for (const int shift : {24, 16, 8, 0}) frame += static_cast<char>(message.size() >> shift);
    return frame + message;
}

class Network : public testing::Test {
protected:
    void restartServer(const std::string& folder) {
        const int port = process->address().port;
        process.emplace(folder, port);
    }

    TemporaryFolder home;
    std::optional<ServerProcess> process{home.path()};
    TlsConnector connector{process->address(), home.file("known_servers")};
    TestClient ann{connector, {.userName = "Ann"}};
};

TEST_F(Network, EveryAnsweredSaveSurvivesAKill) {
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
        ann.sendToPeers(op::kChat, {fmt::format("line {}.", round)});
        ann.sendToRelay(op::kClock, {std::int64_t{round}});
        ASSERT_TRUE(ann.pollUntil([&] { return !ann.takePackets(op::kClock).empty(); }));
        // A quarter of it. One who read nothing would time out, after as many rounds as the machine manages.
        slow.readUntil(received, fmt::format("line {}.", round), received.size() + 4 * 32000);
    }
    slow.readUntil(received, fmt::format("line {}.", kRounds - 1));
    EXPECT_LT(received.size(), kRounds * 16 * 32000u);
    for (int round = 0; round < kRounds; ++round) ASSERT_TRUE(containsText(received, fmt::format("line {}.", round)));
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
