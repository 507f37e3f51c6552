/*
 * Bends a straight segment into four uneven pieces by displacing its middle at random, then the
 * middles of the two halves; the endpoints stay exact.
 */
#include "units/jittered_line.hpp"

#include "platform/scene/world.hpp"

namespace hw {

Vec3 GetMiddleWithRandomness(Vec3 point1, Vec3 point2, float jitter) {
    Vec3 middle = (point1 + point2) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) middle[axis] = dice().range(middle[axis] - jitter, middle[axis] + jitter);
    return middle;
}

List<Vec3> jitteredLine(Vec3 start, Vec3 end, float jitter) {
    // Drawn once and reused, since a second call would give another middle.
    const Vec3 middle = GetMiddleWithRandomness(start, end, jitter);
    return {start, GetMiddleWithRandomness(start, middle, jitter), middle, GetMiddleWithRandomness(middle, end, jitter),
            end};
}

}  // namespace hw
