/*
 * Makes random tokens, digests and password hashes with OpenSSL. A password hash carries its own
 * cost and salt, so checking a password means deriving the key again from those and comparing the
 * whole text. Failures to derive a key or draw random bytes are thrown.
 */
#include "server/secrets.hpp"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <span>
#include <vector>

#include "platform/text/strings.hpp"

namespace hw::server {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kBlockSize = 8;
constexpr int kHighestCost = 18;
// scrypt needs about 128 * 2^cost * block size bytes: at cost 18 that is 256 MiB, which this limit
// of 512 MiB admits. Raising the highest cost needs a look at this too.
constexpr std::uint64_t kMostMemory = 512 << 20;

std::string hex(std::span<const unsigned char> bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

const unsigned char* bytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string scrypt(const std::string& password, int cost, const std::string& salt) {
    std::array<unsigned char, 32> key{};
    // The range is tested first, so the shift below runs only with 1 to 18.
    const bool derived = cost >= 1 && cost <= kHighestCost &&
                         EVP_PBE_scrypt(password.data(), password.size(), bytesOf(salt), salt.size(), 1u << cost,
                                        kBlockSize, 1, kMostMemory, key.data(), key.size());
    if (!derived) throw std::runtime_error("cannot hash a password");
    return fmt::format("scrypt:{}:{}:{}", cost, salt, hex(key));
}

}  // namespace

std::string randomHex(int bytes) {
    std::vector<unsigned char> drawn(bytes);
    if (RAND_bytes(drawn.data(), bytes) != 1) throw std::runtime_error("the system gives no random bytes");
    return hex(drawn);
}

std::string sha256Hex(const std::string& text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(bytesOf(text), text.size(), digest.data());
    return hex(digest);
}

std::string hashPassword(const std::string& password, int cost) {
    return scrypt(password, cost, randomHex(kSaltBytes));
}

bool passwordMatches(const std::string& password, const std::string& hash) {
    const auto pieces = split(hash, ':');
    if (pieces.size() != 4) return false;
    // The salt is used as its hexadecimal text, just as when the hash was made. An unreadable cost
    // becomes 0, for which `scrypt` throws.
    const std::string again = scrypt(password, parseInt(pieces[1]).value_or(0), pieces[2]);
    // Sizes must agree first, as the comparison reads `hash.size()` bytes of both; its time does
    // not tell where they differ.
    return again.size() == hash.size() && CRYPTO_memcmp(again.data(), hash.data(), hash.size()) == 0;
}

}  // namespace hw::server
