// Any bytes as a name or a line that other players see: the server's checks take it without a crash, and agree with
// each other.

#include <cstdint>
#include <cstdlib>

#include "platform/text/unicode.hpp"
#include "server/request.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hw::server;
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const bool shown = isShownName(name);
    const bool usable = isUsableName(name);
    if (usable && !shown) std::abort();
    if (shown && (!hw::isValidUtf8(name) || !hw::drawsWhole(name))) std::abort();
    if (!hw::isValidUtf8(shownText(name))) std::abort();
    return 0;
}
