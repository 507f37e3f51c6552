/*
 * Prepares key poses for playback and works out the pose at a phase. setKeys() completes the key
 * list and computes a slope per key, bone and channel, and sample() reads both to interpolate
 * between two neighbouring keys. Set loops before calling setKeys(), since it decides how the ends
 * are joined.
 */
#include "platform/animation/clip.hpp"

namespace hw {
namespace {

/// The slope at a key between two stretches: level at a turning point, else their harmonic mean.
float easedSlope(float before, float after) {
    // Slopes 1 and 3 give 2 * 1 * 3 / 4 = 1.5. The test for a turning point also keeps the divisor
    // from being zero.
    return before * after <= 0 ? 0 : 2 * before * after / (before + after);
}

float slopeBetween(const Clip::Key& from, const Clip::Key& to, std::size_t bone, std::size_t channel) {
    return (to.bones[bone][channel] - from.bones[bone][channel]) / (to.phase - from.phase);
}

}  // namespace

BonePose blended(const BonePose& from, const BonePose& to, float weight) {
    return {lerp(from.rotation, to.rotation, weight), lerp(from.move, to.move, weight),
            lerp(from.scale, to.scale, weight)};
}

void Clip::setKeys(std::vector<Key> keys, bool linear) {
    keys_ = std::move(keys);
    // A loop closes on a copy of its first key, and other clips hold their last pose. Afterwards
    // there are at least two keys, which sample() relies on.
    if (keys_.back().phase < 1 || keys_.size() == 1) {
        keys_.push_back({keys_.front().phase + 1, (loops ? keys_.front() : keys_.back()).bones});
    }
    slopes_.assign(linear ? 0 : keys_.size(), {});
    const std::size_t last = keys_.size() - 1;
    for (std::size_t key = 0; key < slopes_.size(); ++key) {
        if (!loops && (key == 0 || key == last)) continue;
        // The first and last key of a loop are the same moment, so both use the last and the first
        // stretch. With four keys, key 0 and key 3 each get before = 2 and after = 0, and the seam
        // has one slope.
        const std::size_t before = key == 0 ? last - 1 : key - 1, after = key == last ? 0 : key;
        for (std::size_t bone = 0; bone < kMaxBones; ++bone) {
            for (std::size_t channel = 0; channel < Channels().size(); ++channel) {
                slopes_[key].bones[bone][channel] =
                    easedSlope(slopeBetween(keys_[before], keys_[before + 1], bone, channel),
                               slopeBetween(keys_[after], keys_[after + 1], bone, channel));
            }
        }
    }
}

void Clip::sample(float phase, std::span<BonePose> pose) const {
    std::size_t key = 0;
    while (key + 2 < keys_.size() && keys_[key + 1].phase <= phase) ++key;
    const Key &from = keys_[key], &to = keys_[key + 1];
    const float t = inverseLerp(from.phase, to.phase, phase), span = to.phase - from.phase;
    const bool smooth = !slopes_.empty();
    const float share = smooth ? t * t * (3 - 2 * t) : t;
    // These weigh the slopes at both keys. Slopes are per unit of phase, hence the factor span.
    // Both weights vanish at t = 0 and t = 1, so keys are met exactly.
    const float leaving = span * t * (1 - t) * (1 - t), arriving = span * t * t * (t - 1);
    for (std::size_t bone = 0; bone < pose.size(); ++bone) {
        Channels v;
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i] = from.bones[bone][i] + (to.bones[bone][i] - from.bones[bone][i]) * share;
            if (smooth) v[i] += slopes_[key].bones[bone][i] * leaving + slopes_[key + 1].bones[bone][i] * arriving;
        }
        const Vec3 angles{v[0], v[1], v[2]};
        pose[bone] = {angles == Vec3(0) ? kNoRotation : fromEuler(angles), {v[3], v[4], v[5]}, {v[6], v[7], v[8]}};
    }
}

}  // namespace hw
