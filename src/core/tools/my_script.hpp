#pragma once

#include "platform/scene/component.hpp"
#include "platform/ui/pointer_handlers.hpp"

namespace hw {

class Joystick;
class PlayerInfo;

/// A part of the screen that reports how far it was dragged.
class FixedTouchField : public Component, public DragHandler {
public:
    void onDrag(const PointerEvent& event) override { drag_ += event.delta; }
    /// The drag since the last call.
    Vec2 takeDrag() { return std::exchange(drag_, Vec2{0}); }

private:
    Vec2 drag_{0};
};

/// Walks and turns its object as seen through its own eyes.
class FirstPersonController : public Component {
public:
    Vec2 lookAxis{0};
    Vec2 runAxis{0};
    float speed = 8;
    float degreesPerUnit = 0.2f;

    void describe(Fields& fields) override;
    void update() override;

private:
    float pitch_ = 0;
};

/// A developer's glue that steers a first-person controller with a joystick and a touch field.
class MyScript : public Component {
public:
    Ref<Joystick> Joysticks;
    Ref<FixedTouchField> Field;
    Ref<FirstPersonController> Controller;
    Ref<PlayerInfo> Players;

    void describe(Fields& fields) override;
    void CompletSetting(Ref<Joystick> joystick, Ref<FixedTouchField> filed, Ref<PlayerInfo> Pla);

private:
    Routine Touch();

    RoutineHandle Pannel;
};

}  // namespace hw
