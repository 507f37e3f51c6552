#include "platform/net/tls_listener.hpp"

#include <fmt/format.h>

#include "platform/net/certificates.hpp"
#include "platform/net/event_loop.hpp"
#include "platform/net/tls_channel.hpp"

namespace hw {
namespace {

using asio::ip::tcp;

constexpr int kMostConnections = 1000;

class AcceptedChannel final : public TlsChannel {
public:
    AcceptedChannel(tcp::socket socket, asio::ssl::context& tls, LinkHandler& handler, int& connections)
        : TlsChannel(std::move(socket), tls, kLongestRequest), handler_(handler), connections_(connections) {
        std::error_code unknown;
        peer_ = stream_.lowest_layer().remote_endpoint(unknown).address().to_string();
    }

    std::string peerAddress() const override { return peer_; }

    void start() {
        ++connections_;
        startDeadline();
        handshake(asio::ssl::stream_base::server);
    }

private:
    bool onSecured() override {
        handler_.opened(shared_from_this());
        return announced_ = true;
    }
    void onMessage(std::string message) override { handler_.received(shared_from_this(), std::move(message)); }
    void onClosed() override {
        --connections_;
        if (announced_) handler_.closed(shared_from_this());
    }

    LinkHandler& handler_;
    int& connections_;
    bool announced_ = false;
    std::string peer_;
};

}  // namespace

struct TlsListener::State {
    State(asio::io_context& context, LinkHandler& handler) : acceptor(context), pause(context), handler(handler) {}

    void accept() {
        acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (error) return acceptLater();
            if (connections < kMostConnections) {
                std::make_shared<AcceptedChannel>(std::move(socket), tls, handler, connections)->start();
            }
            accept();
        });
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
    int connections = 0;
};

TlsListener::TlsListener(EventLoop& loop, const Address& address, const std::string& identityFile, LinkHandler& handler)
    : state_(std::make_unique<State>(loop.context(), handler)) {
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
