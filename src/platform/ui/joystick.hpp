#pragma once

#include "platform/ui/pointer_handlers.hpp"
#include "platform/ui/widget.hpp"

namespace hw {

/// The on-screen stick, moved by a pointer or by the keys of "up", "down", "left" and "right".
class Joystick : public Widget, public PressHandler, public DragHandler {
public:
    void onDisable() override { pulled_.reset(); }
    void paint(Painter& painter, const Box& box) override;
    void onPointerDown(const PointerEvent& event) override { onDrag(event); }
    void onPointerUp(const PointerEvent&) override { pulled_.reset(); }
    void onDrag(const PointerEvent& event) override;

    /// At most 1 long; exactly zero at rest and while it is hidden.
    Vec2 direction() const;
    float horizontal() const { return direction().x; }
    float vertical() const { return direction().y; }

private:
    std::optional<Vec2> pulled_;
};

}  // namespace hw
