/*
 * Turns one 64-bit counter into numbers, points and directions. Each draw comes down to bits(),
 * which steps state_ and mixes it, so the same seed and the same order of calls repeat the same
 * results.
 */
#include "platform/base/random.hpp"

namespace hw {
namespace {

// The generator is SplitMix64.
std::uint64_t mixed(std::uint64_t x) {
    x = (x ^ x >> 30) * 0xbf58476d1ce4e5b9;
    x = (x ^ x >> 27) * 0x94d049bb133111eb;
    return x ^ x >> 31;
}

}  // namespace

void RandomSource::reseed(std::uint64_t seed) {
    state_ = mixed(seed);
}

std::uint32_t RandomSource::bits() {
    state_ += 0x9e3779b97f4a7c15;
    return static_cast<std::uint32_t>(mixed(state_) >> 32);
}

int RandomSource::range(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
    // A 32-bit draw times the span fits in 64 bits, and the upper half lies from 0 to span - 1: a
    // draw of 0x80000000 in range(0, 100) gives 50.
    return static_cast<int>(low + static_cast<std::int64_t>(bits() * span >> 32));
}

float RandomSource::range(float low, float high) {
    return std::clamp(low + (high - low) * value(), std::min(low, high), std::max(low, high));
}

float RandomSource::value() {
    return static_cast<float>(bits() >> 8) / 0xffffff;
}

Vec2 RandomSource::insideUnitCircle() {
    const float angle = range(0.f, 2 * kPi);
    // The square root spreads points evenly over the area; the plain value would crowd them at the
    // centre.
    return Vec2{std::cos(angle), std::sin(angle)} * std::sqrt(value());
}

Vec3 RandomSource::insideUnitSphere() {
    const Vec3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Vec3 RandomSource::onUnitSphere() {
    const float y = range(-1.f, 1.f);
    const float angle = range(0.f, 2 * kPi);
    const float radius = std::sqrt(1 - y * y);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace hw
