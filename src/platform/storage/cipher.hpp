#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace hw {

/// Unpredictable bytes as lower-case hex digits, for identifiers and secrets.
std::string randomHex(size_t byteCount);

/// Seals bytes with AES-256-GCM under a password. A sealed text is the format's mark, the key's salt,
/// a fresh nonce, the encrypted bytes and their tag.
class Cipher {
public:
    explicit Cipher(std::string password) : password_(std::move(password)) {}

    std::string seal(std::string_view plain);

    /// Nothing when the bytes were changed or sealed under another password.
    std::optional<std::string> unseal(std::string_view sealed);

private:
    /// Deriving the key is slow on purpose, so it is done once and the salt is kept.
    void useSalt(std::string_view salt);

    std::string password_;
    std::string salt_;
    std::array<unsigned char, 32> key_{};
};

}  // namespace hw
