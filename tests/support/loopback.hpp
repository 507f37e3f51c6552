#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/json.hpp"
#include "platform/net/address.hpp"

namespace hw {

/// A message as a link sends it: behind its length in four bytes, the highest first.
std::string framed(std::string_view message);
/// The length of the message that a frame's first four bytes announce.
std::size_t framedLength(std::string_view header);

/// The body of an answer, with the answer's "errors" if it has any.
Json answerBody(const Json& answer);

/// A blocking TCP connection to the server from a loopback address of the caller's choosing, as from another machine,
/// with a receive buffer of so many bytes (0 keeps the system's); -1 when it could not be made.
int connectFrom(const std::string& from, const Address& server, int receiveBuffer = 0);

}  // namespace hw
