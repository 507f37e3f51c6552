/*
 * Moves the camera by blending two shots, the one being left and the one aimed at, by the time
 * since the last trigger, then adds a slow sideways sway.
 */
#include "backend/camera_rail.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"

namespace hw {

HW_COMPONENT(CameraRail);

void CameraRail::describe(Fields& fields) {
    HW_FIELDS(shots);
    HW_OPERATIONS(setTrigger);
}

void CameraRail::awake() {
    left_ = goal_ = shots.at("Title");
    update();
}

void CameraRail::update() {
    constexpr double kSwaySpeed = 0.12;
    elapsed_ += Time::unscaledDeltaTime();
    const Shot shot = current();
    const auto drift = static_cast<float>(std::sin(Time::unscaledTime() * kSwaySpeed));
    transform().setPosition(shot.from + kRight * shot.sway * drift);
    transform().lookAt(shot.at);
}

void CameraRail::setTrigger(const std::string& shot) {
    // Must run before goal_ and elapsed_ change: current() reads both, so a trigger in mid-glide
    // starts from where the camera is, without a jump.
    left_ = current();
    goal_ = shots.at(shot);
    elapsed_ = 0;
}

CameraRail::Shot CameraRail::current() const {
    const float way = glm::smoothstep(0.f, goal_.seconds, elapsed_);
    return {.from = lerp(left_.from, goal_.from, way),
            .at = lerp(left_.at, goal_.at, way),
            .sway = lerp(left_.sway, goal_.sway, way)};
}

}  // namespace hw
