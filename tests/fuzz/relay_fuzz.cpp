// Any bytes as a message on a relay link: decoding gives a message or nothing, never a crash; what it gives is what it
// encodes to, in as many bytes as were counted. Then its packet comes from a seat of a hunt, a duel and a party's
// match on the relay itself, to the other seats or to the relay's script, twice: whatever the relay sends the seats
// decodes, and fits in one relay message, a chat line that composition has made longer too.

#include <cstdint>
#include <cstdlib>

#include "platform/net/relay_ops.hpp"
#include "platform/net/relay_packet.hpp"
#include "server/match.hpp"
#include "support/in_process_server.hpp"

namespace {

using namespace hw;

/// Encodes the message, which must fit, and reads it back to the same bytes: compared as values, a float that is not
/// a number would differ from itself.
void roundTrip(const RelayMessage& message) {
    const std::string wire = message.encode();
    if (wire.size() != message.packet.encodedSize()) std::abort();
    const auto back = RelayMessage::decode(wire);
    if (!back || back->encode() != wire) std::abort();
}

/// The relay's world: three accounts, each with a display name, which signs its chat lines.
server::Context& context() {
    static server::Context context({.threaded = false, .passwordCost = 4});
    static const bool made =
        context.db.run(
            "INSERT INTO accounts (id, display_name) VALUES ('ann', 'Ann'), ('bob', 'Bob'), ('cat', 'Cat')") > 0;
    (void)made;
    return context;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view wire(reinterpret_cast<const char*>(data), size);
    const auto message = RelayMessage::decode(wire);
    if (!message) return 0;
    if (message->packet.encodedSize() > wire.size()) std::abort();  // fields given twice count once
    roundTrip(*message);

    for (const auto kind : {server::MatchKind::Hunt, server::MatchKind::Duel, server::MatchKind::Prototype}) {
        server::Match match(context(), kind, "");
        std::vector<StandInPtr> links;
        for (const char* account : {"ann", "bob", "cat"}) {
            const int peer = match.addSeat(account).peer;
            links.push_back(std::make_shared<StandInLink>("127.0.0.1"));
            match.connect(peer, links.back(), context().now());
        }
        for (const server::Seat& seat : std::vector(match.seats())) {
            match.receive(seat.peer, message->packet);
            RelayPacket toScript = message->packet;
            toScript.targets = {kRelayPeer};
            match.receive(seat.peer, toScript);
        }
        context().outbox.deliver();
        for (const StandInPtr& link : links) {
            for (const std::string& sent : link->sent) {
                if (sent.size() > kLongestRelayMessage) std::abort();
                const auto decoded = RelayMessage::decode(sent);
                if (!decoded) std::abort();
                roundTrip(*decoded);
            }
        }
    }
    return 0;
}
