#pragma once

// Private to the two TLS transports: it pulls in Asio.

#include <asio/ip/tcp.hpp>
#include <asio/ssl.hpp>
#include <asio/steady_timer.hpp>
#include <deque>

#include "platform/net/link.hpp"

namespace hw {

/// Messages over one TLS socket, each behind its length as four big-endian bytes. Its memory is
/// bounded: too long a message, or too much that the other side has not read, closes it.
class TlsChannel : public Remote, public std::enable_shared_from_this<TlsChannel> {
public:
    static constexpr std::size_t kLargestBacklog = 2 << 20;

    TlsChannel(asio::ip::tcp::socket socket, asio::ssl::context& tls, std::size_t longestMessage);

    void send(std::string message, std::uint32_t topic) override;
    void close() override;
    /// Closes now, whatever is unsent.
    void abort();

protected:
    /// Gives the connection and the handshake a few seconds to succeed.
    void startDeadline();
    void handshake(asio::ssl::stream_base::handshake_type role);
    bool aborted() const { return aborted_; }

    /// The handshake is done and nothing has been sent yet; false refuses the other side.
    virtual bool onSecured() = 0;
    virtual void onMessage(std::string message) = 0;
    virtual void onClosed() = 0;

    asio::ssl::stream<asio::ip::tcp::socket> stream_;

private:
    struct Outgoing {
        std::string message;
        std::uint32_t topic;
    };

    void tuneSocket();
    void readLength();
    void readMessage(std::size_t length);
    void writeWaiting();

    asio::steady_timer deadline_;
    std::size_t longestMessage_;
    std::array<unsigned char, 4> length_{};
    std::string reading_;
    std::string writing_;
    std::deque<Outgoing> waiting_;
    std::size_t backlog_ = 0;
    bool secured_ = false;
    bool closing_ = false;
    bool aborted_ = false;
};

}  // namespace hw
