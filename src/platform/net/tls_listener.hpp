#pragma once

#include "platform/net/address.hpp"
#include "platform/net/link.hpp"

namespace hw {

class EventLoop;

/// Accepts TLS connections on an event loop and reports them to a handler, within `LinkLimits`: a connection
/// over the limits is closed as soon as it is accepted.
/// Destroy it only once the loop has stopped for good.
class TlsListener {
public:
    /// `identityFile` holds the private key and the certificate, and is made when missing.
    /// Throws `std::runtime_error` with one clear line when the address or the file cannot be used.
    TlsListener(EventLoop& loop, const Address& address, const std::string& identityFile, LinkHandler& handler,
                const LinkLimits& limits);
    ~TlsListener();

    /// With the port that the system chose when 0 was asked for.
    Address address() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace hw
