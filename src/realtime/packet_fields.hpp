#pragma once

#include "platform/base/math.hpp"
#include "platform/net/relay_packet.hpp"

namespace hw {

// Reading what a peer has sent. Each tells whether the field is there, of that type, and sane.

namespace packet_fields {

/// No map and no angle reaches this far, and squaring it stays finite.
constexpr float kLargestCoordinate = 1e5f;

template <class T>
bool take(std::optional<T> field, T& value) {
    if (field) value = std::move(*field);
    return field.has_value();
}

}  // namespace packet_fields

inline bool readField(const RelayPacket& packet, int field, int& value) {
    return packet_fields::take(packet.data.getInt(field), value);
}
inline bool readField(const RelayPacket& packet, int field, float& value) {
    return packet_fields::take(packet.data.getFloat(field), value);
}
inline bool readField(const RelayPacket& packet, int field, std::string& value) {
    return packet_fields::take(packet.data.getString(field), value);
}
inline bool readField(const RelayPacket& packet, int field, Vec3& value) {
    return packet_fields::take(packet.data.getVector(field), value) &&
           length(value) < packet_fields::kLargestCoordinate;
}

/// Fields 1, 2, 3 ... in order. A handler drops the packet unless all are good.
template <class... Values>
[[nodiscard]] bool readFields(const RelayPacket& packet, Values&... values) {
    int field = 0;
    return (readField(packet, ++field, values) && ...);
}

}  // namespace hw
