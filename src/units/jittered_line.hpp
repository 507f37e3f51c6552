#pragma once

#include "platform/base/list.hpp"
#include "platform/base/math.hpp"

namespace hw {

/// The middle of two points, off by up to `jitter` along each axis.
Vec3 GetMiddleWithRandomness(Vec3 point1, Vec3 point2, float jitter);

/// The five points of a rattling chain or a flickering arc.
List<Vec3> jitteredLine(Vec3 start, Vec3 end, float jitter);

}  // namespace hw
