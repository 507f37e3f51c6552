/*
 * Tests a segment against a box by narrowing, axis by axis, the stretch of it that lies between
 * the box's opposite sides.
 */
#include "platform/render/sight_line.hpp"

namespace hw {

bool crossesBox(Vec3 from, Vec3 to, Vec3 lower, Vec3 upper) {
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = from[axis], way = to[axis] - from[axis];
        // Dividing by almost nothing is avoided: a segment that hardly moves along this axis is
        // inside or outside for its whole length.
        if (std::abs(way) < 1e-6f) {
            if (start < lower[axis] || start > upper[axis]) return false;
            continue;
        }
        // As shares of the way: going from 0 to 10 past sides at 4 and 6 gives 0.4 and 0.6.
        float near = (lower[axis] - start) / way, far = (upper[axis] - start) / way;
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace hw
