#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hw {

/// The most bytes that one relay message may take on the wire; either side refuses a longer one.
constexpr std::size_t kLongestRelayMessage = 32 * 1024;

/// What the sender asks for. The relay delivers everything in order; it drops only a movement
/// packet that a newer one has overtaken on its way to a slow reader.
enum class Delivery : std::uint8_t { Reliable, Unreliable, UnreliableSequenced };

/// The numbered fields of a packet, from 1 to `kMostFields`. Reading gives nothing for a field that
/// is missing, of another type or not finite, since a peer may send anything.
class RelayData {
public:
    using Value = std::variant<int, std::int64_t, float, std::string, glm::vec3>;
    static constexpr int kMostFields = 255;

    RelayData() = default;
    /// Fields 1, 2, 3 ... in order: `RelayData{slot, position}`.
    RelayData(std::initializer_list<Value> values);

    RelayData& set(int field, Value value);
    std::optional<int> getInt(int field) const;
    std::optional<std::int64_t> getLong(int field) const;
    std::optional<float> getFloat(int field) const;
    std::optional<std::string> getString(int field) const;
    std::optional<glm::vec3> getVector(int field) const;

    const std::map<int, Value>& fields() const { return fields_; }
    bool operator==(const RelayData&) const = default;

private:
    template <class T>
    std::optional<T> get(int field) const;

    std::map<int, Value> fields_;
};

/// One packet of a match, with either typed fields or raw bytes.
struct RelayPacket {
    int opCode = 0;
    RelayData data;
    std::vector<std::uint8_t> bytes;
    std::vector<int> targets;  ///< empty for every other peer, {kRelayPeer} for the relay's script
    Delivery delivery = Delivery::Reliable;
    int sender = 0;  ///< stamped by the relay
    int size = 0;    ///< bytes on the wire, once received

    /// The bytes of a message that carries it, counted without encoding it: what it would take once the relay has
    /// changed it (composed a chat line, say), before it is passed on.
    std::size_t encodedSize() const;
};

/// What a message on a relay link is. All but `Packet` come from the relay alone, and name a peer as their sender.
enum class RelaySignal : std::uint8_t {
    Packet,
    Welcome,  ///< the sender is the newcomer's own peer id, the targets are the active peers
    PeerJoined,
    PeerLeft,
};

struct RelayMessage {
    RelaySignal signal = RelaySignal::Packet;
    RelayPacket packet;

    /// Throws `std::length_error` for a message longer than `kLongestRelayMessage`: see `RelayPacket::encodedSize`.
    std::string encode() const;
    /// Nothing for a message that is truncated, too long or otherwise malformed.
    static std::optional<RelayMessage> decode(std::string_view wire);
};

}  // namespace hw
