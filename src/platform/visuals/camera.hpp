#pragma once

#include <memory>

#include "platform/visuals/listed.hpp"
#include "platform/visuals/view.hpp"

namespace hw {

class Texture;

/// Looks along its object's forward. It draws the screen, or with a `target` a texture for the interface to show.
/// Screen points are pixels from the bottom left corner.
class Camera : public Listed<Camera> {
public:
    void describe(Fields& fields) override;
    void checkData() override;

    /// The live camera without a target that has the highest priority, the latest among equals; may be empty.
    static Ref<Camera> main();

    View view() const;
    /// z is the distance ahead of the camera, and negative behind it.
    Vec3 worldToScreen(Vec3 point) const { return view().worldToScreen(point); }
    /// The point seen at pixel (x, y), z units ahead.
    Vec3 screenToWorld(Vec3 point) const { return view().screenToWorld(point); }
    ViewRay screenToRay(Vec2 point) const { return view().screenToRay(point); }
    bool sees(Vec3 point, float radius = 0) const { return Frustum(view()).touchesSphere(point, radius); }

    bool hasTarget() const { return target.x >= 1 && target.y >= 1; }
    /// Redrawn for every picture while the camera is live; null without a target.
    const std::shared_ptr<Texture>& targetTexture();

    float fieldOfView = 40;  ///< From bottom to top.
    float nearPlane = 1;
    float farPlane = 400;
    int priority = 0;
    Vec2 target{0};       ///< The size of the texture, in pixels.
    Ref<Object> subject;  ///< The texture shows the models on and below this object, on a clear background.
    /// Tall scenery that stands between the camera and this object is drawn see-through. Set in code.
    Ref<Object> keepsInSight;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace hw
