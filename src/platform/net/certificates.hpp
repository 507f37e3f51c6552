#pragma once

#include <string>

struct x509_st;

namespace hw {

/// Makes a private key and a self-signed certificate in `file`, for its owner's eyes only, unless the file exists.
void ensureIdentity(const std::string& file);

/// The SHA-256 of a certificate in hexadecimal; empty for none.
std::string fingerprintOf(const x509_st* certificate);

/// Whether `fingerprint` is the one that `pinFile` holds for `server`. An unknown server is pinned and accepted.
bool pinOrMatch(const std::string& pinFile, const std::string& server, const std::string& fingerprint);

}  // namespace hw
