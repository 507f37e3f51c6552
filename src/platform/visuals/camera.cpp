/*
 * Picks the camera that draws the screen, and gathers a camera's pose, picture size and lens into
 * the View that its point conversions use.
 */
#include "platform/visuals/camera.hpp"

#include "platform/base/data_files.hpp"
#include "platform/models/texture.hpp"
#include "platform/scene/fields.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {

HW_COMPONENT(Camera);

void Camera::describe(Fields& fields) {
    HW_FIELDS(fieldOfView, nearPlane, farPlane, priority, target, subject)
}

void Camera::checkData() {
    if (nearPlane <= 0 || farPlane <= nearPlane) throw DataError("a camera needs 0 < nearPlane < farPlane");
}

Ref<Camera> Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : live()) {
        // Because of >=, a later equal wins: priorities 5, 5, 3 give the second camera.
        if (!camera->hasTarget() && (!best || camera->priority >= best->priority)) best = camera;
    }
    return Ref<Camera>(best);
}

View Camera::view() const {
    return {position(), object().rotation(), hasTarget() ? target : screen().size(), fieldOfView, nearPlane, farPlane};
}

const std::shared_ptr<Texture>& Camera::targetTexture() {
    // Made on the first call that finds a target, then kept with the size of that moment.
    if (!texture_ && hasTarget()) texture_ = std::make_shared<Texture>(toInt(target.x), toInt(target.y));
    return texture_;
}

}  // namespace hw
