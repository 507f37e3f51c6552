/*
 * Turns a hero's pose into a fixed-size packet and back; one compressor, built from the authored
 * range, serves all six values both ways.
 */
#include "realtime/movement_packet.hpp"

#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(MovementPacker);

void MovementPacker::describe(Fields& fields) {
    HW_FIELDS(minimum, maximum, precision);
}

void MovementPacker::checkData() {
    // The defaults span 800 in steps of 0.05, so 16000 steps, and 14 bits hold up to 16383. Six
    // values take 84 bits, which fit the 88 of `kPacketBytes`.
    constexpr int kBitsPerValue = 14;
    if (compressor().bits() != kBitsPerValue || minimum > 0 || maximum < 360)
        throw DataError("the movement packet needs 8192 to 16383 steps that cover 0 to 360");
}

std::vector<std::uint8_t> MovementPacker::getByte(const MovementReport& report) const {
    BitPacker packer;
    const Vec3 at = report.position;
    // This order is the packet's layout: `unpack` must read the same six values in the same order.
    for (const float value : {at.x, at.y, at.z, report.pitch, report.yaw, report.lerpTime})
        packer.writeFloat(value, compressor());
    return packer.pack();
}

std::vector<std::uint8_t> MovementPacker::getRunFalse() {
    BitPacker packer;
    packer.writeBool(false);
    return packer.pack();
}

std::optional<MovementReport> MovementPacker::unpack(std::span<const std::uint8_t> bytes) const {
    BitPacker packer;
    if (!packer.unpack(bytes, kPacketBytes)) return std::nullopt;
    MovementReport report;
    Vec3& at = report.position;
    for (float* value : {&at.x, &at.y, &at.z, &report.pitch, &report.yaw, &report.lerpTime})
        *value = std::clamp(packer.readFloat(compressor()), minimum, maximum);  // its top code lies a little beyond
    return report;
}

}  // namespace hw
