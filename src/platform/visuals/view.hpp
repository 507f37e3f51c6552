#pragma once

#include "platform/base/math.hpp"

namespace hw {

/// A half-line through the world; `direction` has length one.
struct ViewRay {
    Vec3 origin{0}, direction{0, 0, 1};

    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

/// The geometry of one look at the world. Screen points are pixels from the bottom left corner.
struct View {
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec2 size{1280, 720};
    float fieldOfView = 40;  ///< From bottom to top.
    float nearPlane = 1, farPlane = 400;

    Vec3 right() const { return rotation * kRight; }
    Vec3 up() const { return rotation * kUp; }
    Vec3 forward() const { return rotation * kForward; }

    /// z is the distance ahead of the camera, and negative behind it.
    Vec3 worldToScreen(Vec3 point) const;
    /// The point seen at pixel (x, y), z units ahead.
    Vec3 screenToWorld(Vec3 point) const;
    ViewRay screenToRay(Vec2 point) const;
    /// From the world to OpenGL's clip space.
    Mat4 matrix() const;
    /// Half the width and height of what is seen one unit ahead.
    Vec2 spread() const;
};

/// Tells quickly whether something may be in a view.
class Frustum {
public:
    explicit Frustum(const View& view);

    bool touchesSphere(Vec3 center, float radius) const;
    bool touchesBox(Vec3 low, Vec3 high) const;

private:
    Vec4 planes_[6];  ///< Normals point inward.
};

}  // namespace hw
