// Any bytes as a text that a peer sent: every Unicode function takes it without a crash, and what they give is
// well formed.

#include <cstdint>
#include <cstdlib>

#include "platform/text/unicode.hpp"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hw;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::u32string characters = decodeUtf8(text);
    const std::string encoded = encodeUtf8(characters);
    require(isValidUtf8(encoded));
    require(!isValidUtf8(text) || encoded == text);
    require(decodeUtf8(encoded) == characters);

    const int length = utf16Length(text);
    require(length >= 0 && length <= 2 * static_cast<int>(size));
    const int limit = size > 0 ? data[0] % 64 : 0;
    const std::string_view prefix = utf16Prefix(text, limit);
    require(text.starts_with(prefix) && utf16Length(prefix) <= limit);

    hasOnlyLettersAndDigits(text);
    drawsWhole(text);
    isIdentifier(text);
    require(isValidUtf8(composed(text)));
    const auto skeleton = lookAlikeSkeleton(text);
    require(!skeleton || isValidUtf8(*skeleton));
    require(isValidUtf8(visibleText(text)));
    return 0;
}
