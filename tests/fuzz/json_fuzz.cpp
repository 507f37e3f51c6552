// Any bytes as a message's JSON: parsing gives a value or nothing, never a crash, and what is written reads back. A
// number may change its kind once ("-0.0" is written "-0", which reads as the integer 0), so it is the text written
// of what was read back that must stay the same.

#include <cstdint>
#include <cstdlib>

#include "platform/base/json.hpp"

namespace {

/// As deep as the server reads a message.
constexpr int kDeepest = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = hw::Json::tryParse(text, kDeepest);
    if (!parsed) return 0;
    const auto again = hw::Json::tryParse(parsed->dump(), kDeepest);
    if (!again) std::abort();
    const std::string written = again->dump();
    const auto third = hw::Json::tryParse(written, kDeepest);
    if (!third || third->dump() != written) std::abort();
    return 0;
}
