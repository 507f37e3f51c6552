#pragma once

#include <cstdint>

#include "platform/base/math.hpp"

namespace hw {

/// A seeded stream of random draws; near seeds give unrelated streams. The rules draw from the
/// world's own (`dice()`), while scenery and effects keep theirs so that drawing changes no fight.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint32_t bits();
    /// From `low` up to but excluding `high`; `low` when the range is empty.
    int range(int low, int high);
    /// From `low` to `high`, both included.
    float range(float low, float high);
    /// From 0 to 1, both included.
    float value();
    /// True `percent` times in a hundred: a draw from 0 to 99 that is below `percent`.
    bool percent(int percent) { return range(0, 100) < percent; }
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();

private:
    std::uint64_t state_ = 0;
};

}  // namespace hw
