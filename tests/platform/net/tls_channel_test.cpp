#include "platform/net/tls_channel.hpp"

#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <thread>

#include "platform/net/certificates.hpp"
#include "platform/net/event_loop.hpp"
#include "platform/net/link_clock.hpp"
#include "platform/storage/temporary_folder.hpp"

namespace hw {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

/// The server's end, which tells whether it has been closed.
class ServerEnd final : public TlsChannel {
public:
    using TlsChannel::TlsChannel;
    void shakeHands() { handshake(asio::ssl::stream_base::server); }
    /// At once, before its closing is reported.
    bool cutOff() const { return aborted(); }
    void watch(const LinkLimits& limits) { startWatch(limits); }
    bool secured = false;
    bool closed = false;

private:
    bool onSecured() override { return secured = true; }
    void onMessage(std::string) override {}
    void onClosed() override { closed = true; }
};

/// A server's channel to a reader that reads only when told to. Both ends take in next to nothing that is not read,
/// so that what is sent waits in the channel; the loop runs on the test's thread, between the reader's reads.
class FarBehind : public testing::Test {
protected:
    static constexpr std::size_t kMostUnsent = 400'000;

    void SetUp() override {
        ensureIdentity(home.file("identity.pem"));
        tls.use_certificate_chain_file(home.file("identity.pem"));
        tls.use_private_key_file(home.file("identity.pem"), asio::ssl::context::pem);
        tcp::acceptor acceptor(loop.context(), {asio::ip::make_address("127.0.0.1"), 0});
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        smallBuffer(socket, SO_RCVBUF);
        const tcp::endpoint at = acceptor.local_endpoint();
        ASSERT_EQ(::connect(socket, at.data(), at.size()), 0);
        tcp::socket accepted = acceptor.accept();
        smallBuffer(accepted.native_handle(), SO_SNDBUF);
        channel = std::make_shared<ServerEnd>(std::move(accepted), tls, 1 << 20, mostUnsent);
        client_.reset(BIO_push(BIO_new_ssl(clientTls_.get(), 1), BIO_new_socket(socket, BIO_CLOSE)));
        bool shaken = false;
        std::thread shaking([&] { shaken = BIO_do_handshake(client_.get()) == 1; });
        channel->shakeHands();
        while (!channel->secured && !channel->closed) loop.runReady();
        shaking.join();
        ASSERT_TRUE(shaken && channel->secured);
        const timeval patience{.tv_sec = 0, .tv_usec = 10'000};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    void TearDown() override {
        if (channel) channel->abort();
    }

    static void smallBuffer(int socket, int which) {
        const int bytes = 4096;
        setsockopt(socket, SOL_SOCKET, which, &bytes, sizeof bytes);
    }
    /// The reader reads again, until the message that begins with `last` has come or the channel has closed; every
    /// message that came, each by its first letter and its size.
    std::vector<std::string> readUntil(char last) {
        std::vector<std::string> messages;
        std::string stream;
        char buffer[16384];
        // Only so that a message that never comes does not hang the test.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!channel->closed && (messages.empty() || messages.back().front() != last) &&
               std::chrono::steady_clock::now() < giveUp) {
            loop.runReady();
            const int count = BIO_read(client_.get(), buffer, sizeof buffer);
            if (count > 0) stream.append(buffer, count);
            if (count <= 0 && !BIO_should_retry(client_.get())) break;
            while (stream.size() >= 4) {
                std::size_t length = 0;
                for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(stream[i]);
                if (stream.size() < 4 + length) break;
                const std::string message = stream.substr(4, length);
                messages.push_back(message.empty() ? "empty" : fmt::format("{}{}", message.front(), length));
                stream.erase(0, 4 + length);
            }
        }
        return messages;
    }
    /// The reader asks for new keys so many times, and the loop takes them in and answers, until the channel holds
    /// more than `unsent` bytes that the reader has not taken in.
    void askForNewKeys(int times, std::size_t unsent) {
        SSL* tls = nullptr;
        BIO_get_ssl(client_.get(), &tls);
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(SSL_key_update(tls, SSL_KEY_UPDATE_REQUESTED), 1);
            ASSERT_EQ(SSL_do_handshake(tls), 1);
        }
        // Only so that answers that never come do not hang the test.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (channel->unsentBytes() <= unsent && std::chrono::steady_clock::now() < giveUp) {
            loop.runReady();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// The reader writes these bytes to the server.
    void fromReader(const std::string& bytes) {
        ASSERT_EQ(BIO_write(client_.get(), bytes.data(), static_cast<int>(bytes.size())),
                  static_cast<int>(bytes.size()));
    }
    /// The reader reads once what has come, if anything has, and throws it away.
    void takeIn() {
        char buffer[16384];
        BIO_read(client_.get(), buffer, sizeof buffer);
    }
    /// Sends a message of `size` bytes of the one letter, and lets the loop write what it can.
    void send(char letter, std::size_t size, const Sending& sending) {
        channel->send(std::string(size, letter), sending);
        loop.runReady();
    }

    std::size_t mostUnsent = kMostUnsent;
    TemporaryFolder home;
    EventLoop loop;
    asio::ssl::context tls{asio::ssl::context::tlsv13_server};
    std::shared_ptr<ServerEnd> channel;

private:
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> clientTls_{SSL_CTX_new(TLS_client_method()), SSL_CTX_free};
    std::unique_ptr<BIO, decltype(&BIO_free_all)> client_{nullptr, BIO_free_all};
};

const Sending kRoster{Sending::Cause::Lasting, "roster"};
const Sending kOwn{Sending::Cause::Reader};
const Sending kOwnState{Sending::Cause::Reader, "state"};

TEST_F(FarBehind, ANewerWordOfATopicTakesThePlaceOfTheOlderEvenAtTheBrim) {
    send('w', 200'000, {Sending::Cause::Lasting});  // being written, and stuck there
    send('a', 150'000, kRoster);
    // With the older one, more than may wait from others; in its place, as much as before.
    send('b', 150'000, kRoster);
    send('z', 10, {Sending::Cause::Lasting});
    EXPECT_EQ(readUntil('z'), (std::vector<std::string>{"w200000", "b150000", "z10"}));
    EXPECT_FALSE(channel->closed);
}

TEST_F(FarBehind, TheReadersOwnWordsThatTakeEachOthersPlaceCountOnce) {
    send('w', 200'000, {Sending::Cause::Lasting});
    // Each alone is well within what the reader may leave unsent; all three together are not.
    for (const char letter : {'a', 'b', 'c'}) send(letter, 150'000, kOwnState);
    send('z', 10, kOwn);
    EXPECT_EQ(readUntil('z'), (std::vector<std::string>{"w200000", "c150000", "z10"}));
    EXPECT_FALSE(channel->closed);
}

TEST_F(FarBehind, WhatIsBeingWrittenOfTheReadersOwnCountsTowardsItsCut) {
    send('w', 300'000, kOwn);  // being written, and stuck there
    send('a', 150'000, kOwn);
    readUntil('a');
    EXPECT_TRUE(channel->closed);
}

TEST_F(FarBehind, WhatTlsWroteOfItsOwnAccordCountsWhenTheReaderIsSentMore) {
    // Its answers to new keys fill what the reader takes in, and the rest waits on the server's side.
    constexpr std::size_t kLeftByTls = 1000;
    askForNewKeys(1000, kLeftByTls);
    ASSERT_GT(channel->unsentBytes(), kLeftByTls);
    // Alone within what may wait, but not beside what TLS left unsent: the send itself cuts the reader off, before
    // TLS answers any more new keys.
    channel->send(std::string(kMostUnsent - kLeftByTls, 'a'), kOwn);
    EXPECT_TRUE(channel->cutOff());
}

/// A reader who may leave less unsent than TLS answers to a few hundred new keys.
class LittleRoom : public FarBehind {
protected:
    LittleRoom() { mostUnsent = 4'000; }
};

TEST_F(LittleRoom, WhatTlsWritesOfItsOwnAccordAloneCutsAReaderOff) {
    askForNewKeys(1000, mostUnsent);
    // Only so that a channel that is never closed does not hang the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!channel->closed && std::chrono::steady_clock::now() < giveUp) {
        loop.runReady();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(channel->closed);
}

TEST_F(FarBehind, WhatTlsWroteOfItsOwnAccordCountsNoMoreOnceTheReaderHasTakenItIn) {
    askForNewKeys(1000, 1000);
    // The reader reads again, and TLS answers the rest of the new keys; the reader's system acknowledges what it
    // took in a moment later.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (channel->unsentBytes() > 0 && std::chrono::steady_clock::now() < giveUp) {
        loop.runReady();
        takeIn();
    }
    EXPECT_EQ(channel->unsentBytes(), 0u);
    EXPECT_FALSE(channel->closed);
}

TEST_F(FarBehind, WhatWaitsOfOthersCountsNotTowardsTheReadersCut) {
    send('w', 100'000, {Sending::Cause::Lasting});  // being written, and stuck there
    send('b', 290'000, {Sending::Cause::Lasting});  // waiting behind it
    // The reader's own, with what waits of others' doing, is more than the reader may leave unsent.
    send('a', 150'000, kOwn);
    EXPECT_EQ(readUntil('a'), (std::vector<std::string>{"w100000", "b290000", "a150000"}));
    EXPECT_FALSE(channel->closed);
}

TEST_F(FarBehind, PassingWordsOfOthersArePastHalfOfWhatMayWaitDroppedAndLastingOnesKept) {
    send('w', 150'000, {Sending::Cause::Lasting});  // being written, and stuck there
    send('p', 100'000, {Sending::Cause::Passing});
    send('l', 100'000, {Sending::Cause::Lasting});
    send('z', 10, kOwn);
    EXPECT_EQ(readUntil('z'), (std::vector<std::string>{"w150000", "l100000", "z10"}));
    EXPECT_FALSE(channel->closed);
}

TEST_F(FarBehind, ALinkWhoseRecordsOverdrawTheirBytesIsClosed) {
    LinkLimits limits;
    limits.toLogIn = limits.withinMessage = limits.silence = 60s;
    limits.records = limits.keyUpdates = {1e9, 1e9};
    limits.recordBytes = {10'000, 1};
    channel->watch(limits);
    for (const std::size_t size : {5'000, 20'000}) {
        // A message of so many bytes with its length, in records of the most that TLS puts in one.
        std::string framed;
        for (const int shift : {24, 16, 8, 0}) framed += static_cast<char>((size - 4) >> shift & 0xff);
        fromReader(framed + std::string(size - 4, 'x'));
        const auto giveUp = std::chrono::steady_clock::now() + (size > 10'000 ? 10s : 300ms);
        while (!channel->closed && std::chrono::steady_clock::now() < giveUp) {
            loop.runReady();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(channel->closed, size > 10'000) << size;
    }
}

TEST_F(FarBehind, WhatIsBeingWrittenOfOthersCountsNotTowardsTheReadersCut) {
    send('w', 300'000, {Sending::Cause::Lasting});  // being written, and stuck there
    send('a', 150'000, kOwn);
    EXPECT_EQ(readUntil('a'), (std::vector<std::string>{"w300000", "a150000"}));
    EXPECT_FALSE(channel->closed);
}

TEST_F(FarBehind, OnlyWhatStillWaitsIsReplacedByTheNewestOfItsTopic) {
    send('w', 200'000, {Sending::Cause::Lasting});
    send('a', 1000, kRoster);
    // The reader reads until the roster has gone out; then another message waits where the roster waited.
    ASSERT_EQ(readUntil('a'), (std::vector<std::string>{"w200000", "a1000"}));
    send('v', 200'000, {Sending::Cause::Lasting});
    send('m', 1000, {Sending::Cause::Lasting});
    send('b', 1000, kRoster);
    send('z', 10, {Sending::Cause::Lasting});
    EXPECT_EQ(readUntil('z'), (std::vector<std::string>{"v200000", "m1000", "b1000", "z10"}));
}

/// A stranger's time to log in, on a clock of the test's.
class TimeToLogIn : public FarBehind {
protected:
    void SetUp() override {
        link_clock::follow([this] { return now; });
        FarBehind::SetUp();
        LinkLimits limits;
        limits.toLogIn = 2s;
        limits.withinMessage = limits.silence = 60s;
        limits.records = limits.recordBytes = limits.keyUpdates = {1e9, 1e9};
        channel->watch(limits);
    }
    void TearDown() override {
        FarBehind::TearDown();
        link_clock::follow({});
    }
    /// The clock moves on, and the channel has time to look at it, many times over what it sleeps while it follows
    /// another clock; or until it closes, if it is to.
    void wait(std::chrono::milliseconds time, bool closes = false) {
        now += time;
        const auto giveUp = std::chrono::steady_clock::now() + (closes ? 10s : 300ms);
        while (std::chrono::steady_clock::now() < giveUp && !(closes && channel->closed)) {
            loop.runReady();
            std::this_thread::sleep_for(1ms);
        }
    }

    link_clock::TimePoint now = std::chrono::steady_clock::now();
};

TEST_F(TimeToLogIn, StandsStillWhileHeldAndGoesOnFromWhereItStood) {
    wait(1s);
    channel->holdLogInTime(true);
    wait(10s);
    EXPECT_FALSE(channel->closed) << "held";
    channel->holdLogInTime(false);
    wait(500ms);
    EXPECT_FALSE(channel->closed) << "1.5 of its 2 seconds";
    wait(600ms, true);
    EXPECT_TRUE(channel->closed);
}

}  // namespace
}  // namespace hw
