#pragma once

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

}  // namespace hw
