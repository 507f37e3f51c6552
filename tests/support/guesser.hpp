#pragma once

#include <openssl/ssl.h>

#include <memory>
#include <optional>

#include "platform/base/json.hpp"
#include "platform/net/address.hpp"

namespace hw {

/// A blocking link from a loopback address of its own, as from another machine, that guesses passwords.
class Guesser {
public:
    /// Whether a link that the server turns away fails the test: a crowd's links take it in their stride.
    enum class Refusal { Fails, Expected };

    Guesser(const Address& server, const std::string& from, Refusal refusal = Refusal::Fails);
    ~Guesser();
    Guesser(const Guesser&) = delete;

    /// The errors of the answer to a login, null on success.
    Json tryPassword(const std::string& userName, const std::string& password);
    /// The body of the answer, with its "errors" if it has any, or {"errors": "closed"} when the link ends first.
    Json ask(std::string_view kind, Json::Members body);
    /// Whether the handshake went through.
    bool opened() const { return opened_; }

private:
    void send(const std::string& message);
    std::optional<std::string> receive();

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context_{SSL_CTX_new(TLS_client_method()), SSL_CTX_free};
    std::unique_ptr<SSL, decltype(&SSL_free)> tls_{SSL_new(context_.get()), SSL_free};
    int socket_;
    bool opened_ = false;
};

}  // namespace hw
