#pragma once

#include "platform/net/address.hpp"
#include "platform/net/link.hpp"

namespace hw {

/// Reaches a server over TLS, on a thread of its own. The server's certificate is pinned in
/// `pinFile` on first use; a link to a server that shows another one ends as `Untrusted`.
class TlsConnector final : public Connector {
public:
    TlsConnector(Address address, std::string pinFile);
    /// Waits a moment for the last messages of closed links to go out.
    ~TlsConnector() override;

    std::unique_ptr<Link> connect() override;

private:
    struct State;
    class Channel;
    class ChannelLink;
    std::unique_ptr<State> state_;
};

}  // namespace hw
