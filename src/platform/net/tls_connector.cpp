/*
 * Links made by `connect` are thin handles on the caller's thread; each posts its work to a loop
 * shared by the links of one connector. There a channel looks up the host, connects, shakes hands
 * and then lets the pinned certificate decide whether the link opens. What arrives goes into the
 * channel's inbox, from which `poll` takes it. A count of channels lets the connector wait for
 * them before it stops the loop.
 */
#include "platform/net/tls_connector.hpp"

#include <asio/connect.hpp>
#include <condition_variable>

#include "platform/base/log.hpp"
#include "platform/net/certificates.hpp"
#include "platform/net/event_loop.hpp"
#include "platform/net/tls_channel.hpp"

namespace hw {

using asio::ip::tcp;

struct TlsConnector::State {
    // Runs on the loop's thread, which alone touches `warned`. That flag belongs to the connector,
    // so reconnecting again and again to a refused server logs one warning.
    bool trusts(const std::string& fingerprint) {
        const bool trusted = pinOrMatch(pinFile, address.text(), fingerprint);
        if (!trusted && !std::exchange(warned, true)) {
            Log::warn(
                "Refused {}: its certificate has changed since the first visit. If the server was set up anew, "
                "remove its line from {}.",
                address.text(), pinFile);
        }
        return trusted;
    }

    // Raised on the thread that calls `connect` and lowered on the loop's, hence the mutex.
    void countChannels(int change) {
        const std::scoped_lock lock(mutex);
        channels += change;
        channelsChanged.notify_all();
    }

    Address address;
    std::string pinFile;
    bool warned = false;
    std::mutex mutex;
    std::condition_variable channelsChanged;
    int channels = 0;
    asio::ssl::context tls{asio::ssl::context::tlsv13_client};
    // Declared last and so destroyed first, while what its jobs reach through `owner_` still
    // exists.
    EventLoop loop;
};

class TlsConnector::Channel final : public TlsChannel {
public:
    explicit Channel(State& owner)
        : TlsChannel(tcp::socket(owner.loop.context()), owner.tls, kLargestBacklog, kLargestBacklog),
          owner_(owner),
          resolver_(owner.loop.context()) {}

    void start() {
        startDeadline();
        resolver_.async_resolve(owner_.address.host, std::to_string(owner_.address.port),
                                [this, self = shared_from_this()](std::error_code error, const auto& endpoints) {
                                    // A lookup can succeed after the channel was aborted, so
                                    // `error` alone would let a dead channel go on to connect.
                                    if (error || aborted()) return abort();
                                    connectTo(endpoints);
                                });
    }

    LinkInbox inbox;

private:
    void connectTo(const tcp::resolver::results_type& endpoints) {
        asio::async_connect(stream_.lowest_layer(), endpoints,
                            [this, self = shared_from_this()](std::error_code error, const tcp::endpoint&) {
                                if (error || aborted()) return abort();
                                handshake(asio::ssl::stream_base::client);
                            });
    }
    bool onSecured() override {
        // OpenSSL lends the certificate here without passing on a reference, so there is nothing
        // to free.
        const bool trusted = owner_.trusts(fingerprintOf(SSL_get0_peer_certificate(stream_.native_handle())));
        inbox.setState(trusted ? LinkState::Open : LinkState::Untrusted);
        return trusted;
    }
    void onMessage(std::string message) override { inbox.add(std::move(message)); }
    void onClosed() override {
        inbox.setState(LinkState::Closed);
        owner_.countChannels(-1);
    }

    State& owner_;
    tcp::resolver resolver_;
};

class TlsConnector::ChannelLink final : public Link {
public:
    explicit ChannelLink(State& owner) : loop_(owner.loop), channel_(std::make_shared<Channel>(owner)) {
        // Counted before the start is posted: a channel that fails at once would otherwise be
        // subtracted before it was added.
        owner.countChannels(1);
        loop_.post([channel = channel_] { channel->start(); });
    }
    ~ChannelLink() override {
        // The job takes over the link's pointer, so the channel can outlive its link while it
        // closes.
        loop_.post([channel = std::move(channel_)] { channel->close(); });
    }

    void send(std::string message) override {
        loop_.post(
            [channel = channel_, message = std::move(message)]() mutable { channel->send(std::move(message), {}); });
    }
    LinkNews poll() override { return channel_->inbox.take(); }

private:
    EventLoop& loop_;
    std::shared_ptr<Channel> channel_;
};

TlsConnector::TlsConnector(Address address, std::string pinFile) : state_(std::make_unique<State>()) {
    state_->address = std::move(address);
    state_->pinFile = std::move(pinFile);
    state_->loop.runInBackground();
}

TlsConnector::~TlsConnector() {
    std::unique_lock lock(state_->mutex);
    // Links must be gone by now, as they hold a reference to the loop. Waiting releases the mutex,
    // so that `onClosed` can lower the count; a channel that has not closed costs the full second.
    state_->channelsChanged.wait_for(lock, std::chrono::seconds(1), [this] { return state_->channels == 0; });
    // A channel closing during `stop` still needs the mutex in `countChannels`.
    lock.unlock();
    state_->loop.stop();
}

std::unique_ptr<Link> TlsConnector::connect() {
    return std::make_unique<ChannelLink>(*state_);
}

}  // namespace hw
