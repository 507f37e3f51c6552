#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/base/math.hpp"

namespace hw {

inline constexpr int kMaxBones = 24;

/// How one bone differs from rest, about its own joint.
struct BonePose {
    Quat rotation{1, 0, 0, 0};
    Vec3 move{0};
    Vec3 scale{1};
};
using Pose = std::array<BonePose, kMaxBones>;

BonePose blended(const BonePose& from, const BonePose& to, float weight);

/// A movement of a rig as whole-body key poses over the phases 0 to 1.
class Clip {
public:
    /// Euler angles, move and scale. Angles are interpolated as numbers, so a key may ask for whole turns.
    using Channels = std::array<float, 9>;
    struct Key {
        float phase = 0;
        std::array<Channels, kMaxBones> bones{};
    };

    float length = 1;   ///< Natural duration in seconds.
    float blow = 0.5f;  ///< The phase at which it strikes or releases.
    bool loops = false;

    /// Takes at least one key, by rising phase. Unless `linear`, the curve is smooth and never overshoots a key.
    void setKeys(std::vector<Key> keys, bool linear);
    void sample(float phase, std::span<BonePose> pose) const;

private:
    std::vector<Key> keys_;
    std::vector<Key> slopes_;  ///< Empty for a linear clip.
};

}  // namespace hw
