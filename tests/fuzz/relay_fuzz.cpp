// Any bytes as a message on a relay link: decoding gives a message or nothing, never a crash; what it gives is what it
// encodes to, in as many bytes as were counted; and a chat line changed as the relay changes it before passing it on
// is either refused for its size or encoded whole.

#include <cstdint>
#include <cstdlib>

#include "platform/net/relay_ops.hpp"
#include "platform/net/relay_packet.hpp"
#include "server/request.hpp"

namespace {

/// Encodes the message, which must fit, and reads it back to the same bytes: compared as values, a float that is not
/// a number would differ from itself.
void roundTrip(const hw::RelayMessage& message) {
    const std::string wire = message.encode();
    if (wire.size() != message.packet.encodedSize()) std::abort();
    const auto back = hw::RelayMessage::decode(wire);
    if (!back || back->encode() != wire) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view wire(reinterpret_cast<const char*>(data), size);
    auto message = hw::RelayMessage::decode(wire);
    if (!message) return 0;
    if (message->packet.encodedSize() > wire.size()) std::abort();  // fields given twice count once
    roundTrip(*message);

    hw::RelayPacket& packet = message->packet;
    for (const auto& [field, value] : std::map(packet.data.fields())) {
        if (const auto* text = std::get_if<std::string>(&value)) packet.data.set(field, hw::server::shownText(*text));
    }
    if (packet.encodedSize() <= hw::kLongestRelayMessage) roundTrip(*message);
    return 0;
}
