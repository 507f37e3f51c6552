#pragma once

#include <algorithm>
#include <type_traits>

#include "platform/base/math.hpp"
#include "platform/net/relay_packet.hpp"
#include "realtime/duel_records.hpp"

namespace hw {

// Reading what a peer has sent. Each tells whether the field is there, of that type, and sane; `within` and
// `clamped` also hold it to the range that the game itself can send, so that a forged value changes no more
// than an honest one could.

namespace packet_fields {

/// No map and no angle reaches this far, and squaring it stays finite.
constexpr float kLargestCoordinate = 1e5f;

/// A field outside `[low, high]` drops the packet.
template <class T>
struct Within {
    T& value;
    T low, high;
};

/// A field outside `[low, high]` is taken as the nearer bound.
template <class T>
struct Clamped {
    T& value;
    T low, high;
};

template <class T>
bool take(std::optional<T> field, T& value) {
    if (field) value = std::move(*field);
    return field.has_value();
}

inline bool holds(float value, float low, float high) {
    return low <= value && value <= high;
}
inline bool holds(int value, int low, int high) {
    return low <= value && value <= high;
}
inline bool holds(Vec3 value, Vec3 low, Vec3 high) {
    return holds(value.x, low.x, high.x) && holds(value.y, low.y, high.y) && holds(value.z, low.z, high.z);
}

}  // namespace packet_fields

/// What the game's own senders never exceed. A value beyond them can only be forged.
namespace peer_limits {

/// How long a peer's stun and slow may hold, and how hard its push may be: the most that any hero's spell, at any
/// quality that the spell tables hold, puts on an opponent, and the allies' frost, the longest slow of all. Read from
/// the loaded spells, so that a stronger spell added in the data is not cut.
struct CrowdControlBounds {
    float longestStun = 0;
    float longestSlow = 0;
    float strongestPush = 0;
};
CrowdControlBounds crowdControlBounds();

/// A slow leaves some share of the speed; none speeds up.
constexpr float kLeastSlowFactor = 0, kMostSlowFactor = 1;
/// A pose is reached within a report's interval and half a round trip, each well under this.
constexpr float kLongestGlide = 1;
/// Angles are sent as they read back, from 0 to 360.
constexpr float kWholeTurn = 360;
/// An elemental bonus is a share of the hit that carries it.
constexpr float kLargestElementalShare = 1;

/// The crowd control of `kind` (a `Mezzcondition::Kind`) brought within what the game sends: a push's speed, a
/// slow's factor or a stun's seconds.
inline float crowdControl(int kind, float value, const CrowdControlBounds& bounds) {
    switch (kind) {
        case Mezzcondition::kKnockBack: return std::clamp(value, 0.f, bounds.strongestPush);
        case Mezzcondition::kSlow: return std::clamp(value, kLeastSlowFactor, kMostSlowFactor);
        case Mezzcondition::kStun: return std::clamp(value, 0.f, bounds.longestStun);
        default: return 0;
    }
}

/// Every angle within one turn either way.
inline packet_fields::Within<Vec3> angles(Vec3& value) {
    return {value, Vec3(-kWholeTurn), Vec3(kWholeTurn)};
}

}  // namespace peer_limits

template <class T>
packet_fields::Within<T> within(T& value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return {value, low, high};
}
template <class T>
packet_fields::Clamped<T> clamped(T& value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return {value, low, high};
}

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
template <class T>
bool readField(const RelayPacket& packet, int field, packet_fields::Within<T> bounded) {
    return readField(packet, field, bounded.value) && packet_fields::holds(bounded.value, bounded.low, bounded.high);
}
template <class T>
bool readField(const RelayPacket& packet, int field, packet_fields::Clamped<T> bounded) {
    if (!readField(packet, field, bounded.value)) return false;
    bounded.value = std::clamp(bounded.value, bounded.low, bounded.high);
    return true;
}

/// Fields 1, 2, 3 ... in order. A handler drops the packet unless all are good.
template <class... Values>
[[nodiscard]] bool readFields(const RelayPacket& packet, Values&&... values) {
    int field = 0;
    return (readField(packet, ++field, values) && ...);
}

}  // namespace hw
