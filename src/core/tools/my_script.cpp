/*
 * Steers a first-person controller by touch. CompletSetting stores the references and starts a
 * routine, which copies the drag and the stick's direction into the controller at short intervals;
 * the controller turns and moves its object in its own update.
 */
#include "core/tools/my_script.hpp"

#include "heroes/player_info.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/joystick.hpp"

namespace hw {

HW_COMPONENT(FixedTouchField);
HW_COMPONENT(FirstPersonController);
HW_COMPONENT(MyScript);

void FirstPersonController::describe(Fields& fields) {
    HW_FIELDS(speed, degreesPerUnit);
}

void FirstPersonController::update() {
    constexpr float kSteepestPitch = 80;
    const float yaw = transform().eulerAngles().y + lookAxis.x * degreesPerUnit;
    // Pitch is kept in a member as a signed angle, so the clamp works on both sides of level. At
    // 0.2 degrees per unit, a drag of 50 turns the view by 10 degrees.
    pitch_ = std::clamp(pitch_ - lookAxis.y * degreesPerUnit, -kSteepestPitch, kSteepestPitch);
    transform().setEulerAngles({pitch_, yaw, 0});
    // Only yaw turns the movement, so looking up or down changes neither height nor speed.
    transform().setPosition(position() + fromYaw(yaw) * Vec3{runAxis.x, 0, runAxis.y} * speed * Time::deltaTime());
}

void MyScript::describe(Fields& fields) {
    HW_FIELDS(Controller);
}

void MyScript::CompletSetting(Ref<Joystick> joystick, Ref<FixedTouchField> filed, Ref<PlayerInfo> Pla) {
    Players = Pla;
    Joysticks = joystick;
    Field = filed;
    // The references above must be set first, since Touch uses them.
    restart(Pannel, Touch());
}

Routine MyScript::Touch() {
    for (;;) {
        // Taking the drag also resets it, so no movement is counted twice.
        Controller->lookAxis = Field->takeDrag();
        Controller->runAxis = Joysticks->direction();
        Players->animator->setBool("Run", Controller->runAxis != Vec2{0});
        co_await seconds(0.01f);
    }
}

}  // namespace hw
