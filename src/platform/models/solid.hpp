#pragma once

#include <array>
#include <vector>

#include "platform/base/math.hpp"

namespace hw {

class Definition;

/// The bare geometry of one part of a model, before it is placed and coloured.
struct Solid {
    struct Triangle {
        std::array<int, 3> corners;
        int band = 0;  ///< Which stretch of the outline it lies on, counted from the start.
    };
    std::vector<Vec3> points;
    std::vector<Triangle> triangles;
};

/// The shape that a part asks for: box, wedge, cone, cylinder, sphere, lathe, tube, plate, disc or sheet.
Solid buildSolid(const Definition& part);

}  // namespace hw
