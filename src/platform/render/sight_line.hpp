#pragma once

#include <algorithm>
#include <map>

#include "platform/base/math.hpp"

namespace hw {

/// Scenery in the way of what the camera keeps in sight becomes this opaque, and changes by this much in a picture.
constexpr float kSeeThrough = 0.3f, kFadeStep = 0.14f;
/// A line that only grazes a crown or an eave hides little, so each side of a box in the way is moved in by this share.
constexpr float kGraze = 0.15f;

/// Whether the segment from `from` to `to` passes through the box from `lower` to `upper`, edges included.
bool crossesBox(Vec3 from, Vec3 to, Vec3 lower, Vec3 upper);

/// The box narrowed across, not in height, so that a line that grazes it does not count.
inline std::pair<Vec3, Vec3> grazedBox(Vec3 lower, Vec3 upper) {
    const Vec3 inset = (upper - lower) * kGraze * Vec3(1, 0, 1);
    return {lower + inset, upper - inset};
}

/// How opaque each thing is that has stood in the way lately. Whatever is not in the way comes back a step in each
/// picture, and is forgotten once whole.
template <class Key>
class SightFades {
public:
    /// A new picture.
    void step() {
        for (auto& [key, opacity] : opacity_) opacity = std::min(opacity + kFadeStep, 1.f);
        std::erase_if(opacity_, [](const auto& entry) { return entry.second >= 1; });
    }
    /// It stands in the way in this picture: twice the step, as `step` has just brought it back by one.
    void inTheWay(Key key) {
        float& opacity = opacity_.try_emplace(key, 1.f).first->second;
        opacity = std::max(opacity - kFadeStep * 2, kSeeThrough);
    }
    float opacityOf(Key key) const {
        const auto found = opacity_.find(key);
        return found == opacity_.end() ? 1 : found->second;
    }
    bool contains(Key key) const { return opacity_.contains(key); }
    void clear() { opacity_.clear(); }
    auto begin() const { return opacity_.begin(); }
    auto end() const { return opacity_.end(); }

private:
    std::map<Key, float> opacity_;
};

}  // namespace hw
