#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hw {

/// Turns the floats of a range into codes of just as many bits as the precision needs.
class FloatCompressor {
public:
    FloatCompressor(float minimum, float maximum, float precision);

    int bits() const { return bits_; }
    /// A value outside the range becomes the nearest bound.
    std::uint32_t compress(float value) const;
    float decompress(std::uint32_t code) const;

private:
    std::uint32_t steps(float value) const;

    float minimum_;
    float maximum_;
    float precision_;
    int bits_;
};

/// A stream of bits, least significant first, for packets that are sent many times a second.
class BitPacker {
public:
    void clear();
    void writeFloat(float value, const FloatCompressor& compressor);
    void writeBool(bool value);
    /// The bits written, followed by a 1 that marks their end.
    std::vector<std::uint8_t> pack() const;

    /// Starts reading the first `count` bytes. False, with nothing to read, when there are fewer.
    bool unpack(std::span<const std::uint8_t> bytes, std::size_t count);
    /// Bits beyond the end read as 0.
    float readFloat(const FloatCompressor& compressor);

private:
    void write(std::uint32_t code, int bits);
    std::uint32_t read(int bits);

    std::vector<std::uint8_t> bytes_;
    std::size_t written_ = 0;
    std::size_t read_ = 0;
};

}  // namespace hw
