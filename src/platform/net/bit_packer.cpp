/*
 * Squeezes floats and flags into a stream of bits and reads floats back out of it. A
 * `FloatCompressor` turns a float into a count of steps above its minimum, and `BitPacker` stores
 * just the low bits of that count. The stream holds neither types nor widths, so the reader must
 * use equal compressors in the order of the writes.
 */
#include "platform/net/bit_packer.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace hw {

FloatCompressor::FloatCompressor(float minimum, float maximum, float precision)
    : minimum_(minimum), maximum_(maximum), precision_(precision) {
    constexpr float kMostSteps = 1 << 30;
    // Written as a negated test so that a NaN argument fails it too. The limit keeps every step
    // count well inside 32 bits.
    if (!(precision > 0 && maximum > minimum && (maximum - minimum) / precision < kMostSteps)) {
        throw std::invalid_argument("a float compressor needs a rising range and a usable precision");
    }
    // The highest code sets the width: a range of 0 to 10 with precision 0.5 has 20 as its highest
    // code, which takes 5 bits.
    bits_ = static_cast<int>(std::bit_width(steps(maximum)));
}

std::uint32_t FloatCompressor::steps(float value) const {
    // The added half makes the cast round to the nearest step. The value must not lie below the
    // minimum, since a negative float has no defined cast to unsigned.
    return static_cast<std::uint32_t>((value - minimum_) * (1 / precision_) + 0.5f);
}

std::uint32_t FloatCompressor::compress(float value) const {
    // `std::clamp` would let a NaN through, so it becomes 0 first and is then brought into the
    // range.
    return steps(std::clamp(std::isnan(value) ? 0 : value, minimum_, maximum_));
}

float FloatCompressor::decompress(std::uint32_t code) const {
    // The bits can hold more than the highest code: with 5 bits for 0 to 10 in steps of 0.5, a
    // received 31 would mean 15.5 and is cut to 10.
    return std::clamp(minimum_ + static_cast<float>(code) * precision_, minimum_, maximum_);
}

void BitPacker::clear() {
    bytes_.clear();
    written_ = read_ = 0;
}

void BitPacker::writeFloat(float value, const FloatCompressor& compressor) {
    write(compressor.compress(value), compressor.bits());
}

void BitPacker::writeBool(bool value) {
    write(value, 1);
}

std::vector<std::uint8_t> BitPacker::pack() const {
    // The end mark goes into a copy, so this packer can be written to further.
    BitPacker marked = *this;
    marked.writeBool(true);
    return std::move(marked.bytes_);
}

bool BitPacker::unpack(std::span<const std::uint8_t> bytes, std::size_t count) {
    clear();
    if (bytes.size() < count) return false;
    bytes_.assign(bytes.data(), bytes.data() + count);
    // Counts whole bytes, so the end mark and the padding after it are readable bits as well.
    written_ = count * 8;
    return true;
}

float BitPacker::readFloat(const FloatCompressor& compressor) {
    return compressor.decompress(read(compressor.bits()));
}

void BitPacker::write(std::uint32_t code, int bits) {
    for (int bit = 0; bit < bits; ++bit, ++written_) {
        if (written_ % 8 == 0) bytes_.push_back(0);
        bytes_.back() |= (code >> bit & 1) << written_ % 8;
    }
}

std::uint32_t BitPacker::read(int bits) {
    std::uint32_t code = 0;
    // Stops at the end of the data and leaves the remaining bits of the code 0.
    for (int bit = 0; bit < bits && read_ < written_; ++bit, ++read_) {
        code |= (bytes_[read_ / 8] >> read_ % 8 & 1u) << bit;
    }
    return code;
}

}  // namespace hw
