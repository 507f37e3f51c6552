/*
 * Gives a server its lasting identity and lets a client recognise it again. `ensureIdentity`
 * writes a key and a self-signed certificate once; `fingerprintOf` reduces a certificate to a
 * short text, and `pinOrMatch` compares that text with the one stored at the first meeting. A new
 * identity file means a new fingerprint, which clients that pinned the old one refuse.
 */
#include "platform/net/certificates.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "platform/base/log.hpp"

namespace hw {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

Certificate selfSigned(EVP_PKEY* key) {
    // About 1.58 billion seconds, which still fits where a `long` has 32 bits.
    constexpr long kLifeSeconds = 50L * 365 * 24 * 3600;
    Certificate certificate(X509_new(), X509_free);
    X509* made = certificate.get();
    X509_set_version(made, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(made), 1);
    X509_gmtime_adj(X509_getm_notBefore(made), 0);
    X509_gmtime_adj(X509_getm_notAfter(made), kLifeSeconds);
    X509_NAME* name = X509_get_subject_name(made);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Hearthwall"), -1, -1,
                               0);
    // Issuer and subject are the same name, and the key signs its own certificate: that makes it
    // self-signed.
    X509_set_issuer_name(made, name);
    if (!X509_set_pubkey(made, key) || !X509_sign(made, key, EVP_sha256())) {
        throw std::runtime_error("Cannot make the server's certificate");
    }
    return certificate;
}

}  // namespace

void ensureIdentity(const std::string& file) {
    if (access(file.c_str(), F_OK) == 0) return;
    const Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Certificate certificate = selfSigned(key.get());

    // The text goes to a draft beside the file, and the rename then puts it in place in one step,
    // so a crash halfway leaves no partial file that the check above would take for a finished
    // identity.
    const std::string draft = file + ".new";
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const std::unique_ptr<BIO, decltype(&BIO_free)> out(descriptor < 0 ? nullptr : BIO_new_fd(descriptor, BIO_CLOSE),
                                                        BIO_free);
    // The order matters: `fsync` brings the contents to the disk before the rename gives them
    // their final name. The first step that fails stops the chain.
    const bool written = out && PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) &&
                         PEM_write_bio_X509(out.get(), certificate.get()) && fsync(descriptor) == 0 &&
                         rename(draft.c_str(), file.c_str()) == 0;
    if (!written) throw std::runtime_error(fmt::format("Cannot write {}: {}", file, std::strerror(errno)));
}

std::string fingerprintOf(const X509* certificate) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!certificate || !X509_digest(certificate, EVP_sha256(), digest, &size)) return {};
    // Two digits for each of the 32 bytes, so 64 characters.
    return fmt::format("{:02x}", fmt::join(digest, digest + size, ""));
}

bool pinOrMatch(const std::string& pinFile, const std::string& server, const std::string& fingerprint) {
    // An empty fingerprint means there was no certificate or no digest, and it must never be
    // pinned.
    if (fingerprint.empty()) return false;
    std::ifstream pins(pinFile);
    // A missing file yields no pairs, so the server counts as unknown. Names and fingerprints are
    // split at whitespace, and the first entry for a server decides.
    for (std::string name, pinned; pins >> name >> pinned;) {
        if (name == server) return pinned == fingerprint;
    }
    // `std::endl` flushes, so that a failed write already shows in the stream's state here.
    if (!(std::ofstream(pinFile, std::ios::app) << server << ' ' << fingerprint << std::endl)) {
        Log::warn("Cannot remember the certificate of {} in {}", server, pinFile);
    }
    return true;
}

}  // namespace hw
