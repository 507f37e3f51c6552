#include "platform/net/tls_listener.hpp"

#include <fmt/format.h>

#include <list>
#include <unordered_map>

#include "platform/net/certificates.hpp"
#include "platform/net/event_loop.hpp"
#include "platform/net/tls_channel.hpp"

namespace hw {
namespace {

using asio::ip::tcp;

class AcceptedChannel;

/// Who holds the slots, by address block.
struct Slots {
    explicit Slots(const LinkLimits& limits) : limits(limits), arrivals(limits.newLinks) {}

    LinkLimits limits;
    int links = 0;
    std::unordered_map<std::string, int> perAddress;
    TokenBuckets arrivals;  ///< the new connections that each address block may still open
    std::list<std::weak_ptr<AcceptedChannel>> strangers;  ///< the oldest first
};

class AcceptedChannel final : public TlsChannel {
public:
    AcceptedChannel(tcp::socket socket, asio::ssl::context& tls, LinkHandler& handler, Slots& slots,
                    std::string address)
        : TlsChannel(std::move(socket), tls, kLongestRequest, slots.limits.unsentBytes),
          handler_(handler),
          slots_(slots),
          address_(std::move(address)),
          block_(addressBlock(address_)) {}

    std::string peerAddress() const override { return address_; }

    void start() {
        ++slots_.links;
        ++slots_.perAddress[block_];
        stranger_ = slots_.strangers.insert(slots_.strangers.end(), std::static_pointer_cast<AcceptedChannel>(self()));
        startDeadline();
        startWatch(slots_.limits);
        handshake(asio::ssl::stream_base::server);
    }

    void admit(Standing standing) override {
        leaveStrangers();
        TlsChannel::admit(standing);
    }
    /// Its slot is given up once its closing has been reported.
    void evict() {
        leaveStrangers();
        abort();
    }

private:
    std::shared_ptr<TlsChannel> self() { return shared_from_this(); }

    void leaveStrangers() {
        if (stranger_) slots_.strangers.erase(*std::exchange(stranger_, std::nullopt));
    }

    bool onSecured() override {
        handler_.opened(shared_from_this());
        return announced_ = true;
    }
    void onMessage(std::string message) override { handler_.received(shared_from_this(), std::move(message)); }
    void onClosed() override {
        leaveStrangers();
        --slots_.links;
        if (--slots_.perAddress[block_] == 0) slots_.perAddress.erase(block_);
        if (announced_) handler_.closed(shared_from_this());
    }

    LinkHandler& handler_;
    Slots& slots_;
    std::string address_;
    std::string block_;
    std::optional<std::list<std::weak_ptr<AcceptedChannel>>::iterator> stranger_;
    bool announced_ = false;
};

}  // namespace

struct TlsListener::State {
    State(asio::io_context& context, LinkHandler& handler, const LinkLimits& limits)
        : acceptor(context), pause(context), handler(handler), slots(limits) {}

    void accept() {
        acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (error) return acceptLater();
            std::string address = socket.remote_endpoint(error).address().to_string();
            if (!error && hasRoomFor(address)) {
                std::make_shared<AcceptedChannel>(std::move(socket), tls, handler, slots, std::move(address))->start();
            }
            accept();
        });
    }

    /// A stranger who arrives when the strangers have filled their share, or every slot, takes the place of the
    /// oldest one: strangers who flood in can only shorten each other's turns.
    bool hasRoomFor(const std::string& address) {
        const std::string block = addressBlock(address);
        if (const auto found = slots.perAddress.find(block);
            found != slots.perAddress.end() && found->second >= slots.limits.linksPerAddress) {
            return false;
        }
        if (!mayArrive(block)) return false;
        const bool full = slots.links - released >= slots.limits.links;
        if (full || std::ssize(slots.strangers) >= slots.limits.strangers) {
            if (slots.strangers.empty()) return false;
            if (const auto oldest = slots.strangers.front().lock()) {
                oldest->evict();
                // Until its closing has been reported, it still counts among the links.
                ++released;
                asio::post(acceptor.get_executor(), [this] { --released; });
            } else {
                slots.strangers.pop_front();
            }
        }
        return true;
    }

    /// A flood of handshakes from one address would take the serving thread from the players.
    bool mayArrive(const std::string& block) {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        return slots.arrivals.of(block, now).spend(1, now);
    }

    /// Out of file descriptors, accepting at once would spin.
    void acceptLater() {
        pause.expires_after(std::chrono::milliseconds(100));
        pause.async_wait([this](std::error_code cancelled) {
            if (!cancelled) accept();
        });
    }

    asio::ssl::context tls{asio::ssl::context::tlsv13_server};
    tcp::acceptor acceptor;
    asio::steady_timer pause;
    LinkHandler& handler;
    Slots slots;
    int released = 0;  ///< evicted strangers whose slots have yet to be given back
};

TlsListener::TlsListener(EventLoop& loop, const Address& address, const std::string& identityFile, LinkHandler& handler,
                         const LinkLimits& limits)
    : state_(std::make_unique<State>(loop.context(), handler, limits)) {
    ensureIdentity(identityFile);
    std::error_code error;
    state_->tls.use_certificate_chain_file(identityFile, error);
    if (!error) state_->tls.use_private_key_file(identityFile, asio::ssl::context::pem, error);
    if (error)
        throw std::runtime_error(fmt::format("Cannot use the certificate {}: {}", identityFile, error.message()));

    try {
        const auto found = tcp::resolver(loop.context()).resolve(address.host, std::to_string(address.port));
        state_->acceptor = tcp::acceptor(loop.context(), found.begin()->endpoint());
    } catch (const std::system_error& failure) {
        throw std::runtime_error(fmt::format("Cannot listen on {}: {}", address.text(), failure.code().message()));
    }
    state_->accept();
}

TlsListener::~TlsListener() = default;

Address TlsListener::address() const {
    const tcp::endpoint endpoint = state_->acceptor.local_endpoint();
    return {endpoint.address().to_string(), endpoint.port()};
}

}  // namespace hw
