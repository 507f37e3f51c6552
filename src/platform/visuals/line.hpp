#pragma once

#include "platform/visuals/listed.hpp"

namespace hw {

/// A band through a list of points that always faces the camera: a beam, a bolt or a rope.
class Line : public Listed<Line> {
public:
    void describe(Fields& fields) override;

    List<Vec3> points;
    bool local = false;  ///< Whether the points are in the object's space rather than the world's.
    float width = 0.5f;
    Color color;
    bool glows = true;  ///< A white core in a soft halo; otherwise plain.
};

}  // namespace hw
