#pragma once

#include <optional>
#include "platform/net/bit_packer.hpp"
#include "platform/scene/component.hpp"

namespace hw {

/// A hero's pose, and the time in which its avatar is to reach it.
struct MovementReport {
    Vec3 position{0};
    float pitch = 0, yaw = 0;
    float lerpTime = 0;
};

/// Packs the movement packet: six values of 14 bits and an end marker. Its range must cover every map that
/// players share, the angles and the lerp times, and be the same in all their games.
class MovementPacker : public Component {
public:
    static constexpr std::size_t kPacketBytes = 11;

    void describe(Fields& fields) override;
    void checkData() override;

    std::vector<std::uint8_t> getByte(const MovementReport& report) const;
    /// The stop packet.
    static std::vector<std::uint8_t> getRunFalse();
    /// Nothing for a packet that is too short.
    std::optional<MovementReport> unpack(std::span<const std::uint8_t> bytes) const;

    float minimum = -400, maximum = 400, precision = 0.05f;

private:
    FloatCompressor compressor() const { return {minimum, maximum, precision}; }
};

}  // namespace hw
