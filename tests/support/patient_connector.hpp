#pragma once

#include "platform/net/tls_connector.hpp"

namespace hw {

/// Holds the game back while a real server works: a test's game runs its frames as fast as the machine lets it, so
/// its time would otherwise outrun the handshake and the answers, and give up on a server that is only busy.
class PatientConnector final : public Connector {
public:
    PatientConnector(const Address& address, const std::string& pinFile) : tls_(address, pinFile) {}
    std::unique_ptr<Link> connect() override;

private:
    TlsConnector tls_;
};

}  // namespace hw
