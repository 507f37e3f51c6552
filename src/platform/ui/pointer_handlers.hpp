#pragma once

#include "platform/scene/object.hpp"

// A component that derives from one of these makes its object's rectangle a target for the pointer.
// An event goes to the nearest object, from the one that was hit upward, that handles its kind.
namespace hw {

struct PointerEvent {
    int pointer = 0;
    Vec2 position{0};  ///< In the interface's units, as Rect::moveTo takes it.
    Vec2 delta{0};     ///< Since the last event.
    Vec2 pressPosition{0};
    Vec2 screenPosition{0};  ///< In pixels, as cameras take it.
    Ref<Object> dragged;
};

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
};

class PressHandler : public virtual PointerTarget {
public:
    virtual void onPointerDown(const PointerEvent&) {}
    /// Wherever the pointer is by then, or as soon as something above begins to drag.
    virtual void onPointerUp(const PointerEvent&) {}
    /// After the release, if the pointer is still here and nothing was dragged.
    virtual void onPointerClick(const PointerEvent&) {}
};

/// Every object under the pointer hears these, also during a drag.
class HoverHandler : public virtual PointerTarget {
public:
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
};

class DragHandler : public virtual PointerTarget {
public:
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    /// After the drop, and before the widget under the pointer is left.
    virtual void onEndDrag(const PointerEvent&) {}
};

class DropHandler : public virtual PointerTarget {
public:
    virtual void onDrop(const PointerEvent&) = 0;
};

class WheelHandler : public virtual PointerTarget {
public:
    virtual void onWheel(float steps) = 0;
};

}  // namespace hw
