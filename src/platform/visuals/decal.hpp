#pragma once

#include "platform/visuals/listed.hpp"

namespace hw {

HW_ENUM(DecalShape, Disc, Ring, Fan, Box);

/// A tinted mark with a bright outline on the ground under its object, at whatever height the object is.
/// It turns with the object's heading and grows with its scale.
class Decal : public Listed<Decal> {
public:
    void describe(Fields& fields) override;

    DecalShape shape = DecalShape::Disc;
    Color color{1, 0.2f, 0.15f};
    float radius = 3;
    float thickness = 0.3f;  ///< Of a ring.
    float angle = 90;        ///< Of a fan, which opens forward.
    Vec2 size{3, 10};        ///< Of a box, which reaches forward from the object: width and length.
};

}  // namespace hw
