/*
 * Turns a pointer's drag, or failing that the held direction keys, into a vector at most 1 long. A
 * press or drag leaves its result in pulled_, which outranks the keys until release or disabling
 * clears it. Painting asks for the same direction, so the knob shows what a caller reads.
 */
#include "platform/ui/joystick.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/hotkey.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"

namespace hw {

HW_COMPONENT(Joystick);

namespace {

// As shares of the whole stick's width.
constexpr float kTravel = 0.3f;
constexpr float kKnobSize = 0.42f;

constexpr float kDeadZone = 0.12f;

}  // namespace

void Joystick::onDrag(const PointerEvent& event) {
    const std::optional<WidgetState> state = rect().state();
    if (!state || rect().box().isEmpty()) return;
    // The pointer is first brought into the stick's own space. On a stick 200 wide the full travel
    // is 60: a pull of 30 gives 0.5 and one of 90 is cut to 1. One of 6 falls in the dead zone,
    // yet its zero still holds off the keys.
    const Vec2 pull = (state->transform.inverse(event.position) - rect().box().center()) / (rect().size().x * kTravel);
    pulled_ = length(pull) < kDeadZone ? Vec2{0} : pull / std::max(1.f, length(pull));
}

Vec2 Joystick::direction() const {
    if (!isLive()) return {0, 0};
    if (pulled_) return *pulled_;
    // The keys move it only as a finger could: not while a window lies over it.
    if (!world().system<Interface>().reachableCenter(rect())) return {0, 0};
    const auto axis = [](const char* less, const char* more) {
        return input().controlHeld(more) - input().controlHeld(less);
    };
    return normalized(Vec2{axis("left", "right"), axis("down", "up")});
}

void Joystick::paint(Painter& painter, const Box& box) {
    painter.drawSprite("stick_base", box, {});
    painter.drawSprite("knob", Box::around(box.center() + direction() * box.size().x * kTravel, box.size() * kKnobSize),
                       {});
    std::string keys;
    for (const char* control : {"up", "left", "down", "right"})
        if (const auto& bound = input().keysOf(control); !bound.empty())
            keys += (keys.empty() ? "" : " ") + bound.front();
    paintKeyHint(painter, keys, box.at({0.5f, 0}));
}

}  // namespace hw
