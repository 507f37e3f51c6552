/*
 * Encrypts text under a key derived from a password, and opens it again only if its tag matches.
 * seal() writes the mark, salt, nonce, encrypted bytes and tag in a row, and unseal() cuts them
 * out at the same offsets. The salt and key are state that both share: each unseal() replaces
 * them, and a later seal() goes on with them.
 */
#include "platform/storage/cipher.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace hw {
namespace {

constexpr std::string_view kMark = "HWS1";
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kHeaderSize = kMark.size() + kSaltSize + kNonceSize;
// Not stored in the sealed text, so another value derives another key and existing texts no longer
// open.
constexpr uint64_t kScryptCost = 4096;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* writableBytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// The OpenSSL calls used here return 1 on success; anything else becomes an exception.
void require(int result) {
    if (result != 1) throw std::runtime_error("OpenSSL cannot encrypt the local save");
}

std::string randomBytes(size_t count) {
    std::string bytes(count, '\0');
    require(RAND_bytes(writableBytesOf(bytes), static_cast<int>(count)));
    return bytes;
}

/// Runs the cipher over `input`; writes `tag` when sealing and checks it otherwise.
std::optional<std::string> crypt(bool sealing, const unsigned char* key, std::string_view nonce, std::string_view input,
                                 std::string& tag) {
    const Context context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // GCM adds no padding, so the output is as long as the input.
    std::string output(input.size(), '\0');
    int size = 0;
    require(EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, bytesOf(nonce), sealing));
    require(EVP_CipherUpdate(context.get(), writableBytesOf(output), &size, bytesOf(input),
                             static_cast<int>(input.size())));
    // The expected tag must be set before the final call, which does the comparison.
    if (!sealing) require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()));
    // When opening, a failure here means a wrong key or changed bytes; the decrypted output is
    // dropped, not returned.
    if (EVP_CipherFinal_ex(context.get(), writableBytesOf(output) + size, &size) != 1) return std::nullopt;
    if (sealing) require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()));
    return output;
}

}  // namespace

std::string randomHex(size_t byteCount) {
    std::string hex;
    // The unsigned type keeps bytes above 127 from turning negative, and the padding gives each
    // byte two digits, so 5 becomes "05".
    for (const unsigned char byte : randomBytes(byteCount)) hex += fmt::format("{:02x}", byte);
    return hex;
}

std::string Cipher::seal(std::string_view plain) {
    if (salt_.empty()) useSalt(randomBytes(kSaltSize));
    // GCM must not use a nonce twice with one key, and the key stays the same between calls.
    const std::string nonce = randomBytes(kNonceSize);
    std::string tag(kTagSize, '\0');
    const std::string encrypted = crypt(true, key_.data(), nonce, plain, tag).value();
    return std::string(kMark) + salt_ + nonce + encrypted + tag;
}

std::optional<std::string> Cipher::unseal(std::string_view sealed) {
    // Anything shorter than 32 + 16 = 48 bytes cannot hold all the fields, and the lengths below
    // would wrap around.
    if (sealed.size() < kHeaderSize + kTagSize || !sealed.starts_with(kMark)) return std::nullopt;
    useSalt(sealed.substr(kMark.size(), kSaltSize));
    std::string tag(sealed.substr(sealed.size() - kTagSize));
    // The nonce fills the last 12 bytes of the header, from 20 to 31.
    return crypt(false, key_.data(), sealed.substr(kHeaderSize - kNonceSize, kNonceSize),
                 sealed.substr(kHeaderSize, sealed.size() - kHeaderSize - kTagSize), tag);
}

void Cipher::useSalt(std::string_view salt) {
    salt_ = salt;
    // With a block size of 8, scrypt needs 128 * 4096 * 8 bytes, or 4 MiB. The 0 leaves OpenSSL's
    // own memory limit in place.
    require(EVP_PBE_scrypt(password_.data(), password_.size(), bytesOf(salt_), salt_.size(), kScryptCost, 8, 1, 0,
                           key_.data(), key_.size()));
}

}  // namespace hw
