#pragma once

#include <string>

namespace hw::server {

/// `bytes` unguessable bytes in hexadecimal.
std::string randomHex(int bytes);
std::string sha256Hex(const std::string& text);

/// "scrypt:<cost>:<salt>:<key>", where the work doubles with each step of `cost`. Slow on purpose.
std::string hashPassword(const std::string& password, int cost);
bool passwordMatches(const std::string& password, const std::string& hash);

}  // namespace hw::server
