#pragma once

#include "platform/scene/component.hpp"
#include "platform/ui/pointer_handlers.hpp"

namespace hw {

class Image;

/// The area on which a drag is called off; it turns red under the pointer.
class DragCancel : public Component, public HoverHandler {
public:
    void onPointerEnter(const PointerEvent& event) override;
    void onPointerExit(const PointerEvent&) override { OriginColor(); }

    void OriginColor();
    bool getCancel() const { return Cancel; }

private:
    bool Cancel = false;
};

/// A button from which the player drags a marker over the field. Holding it arms the marker.
class GorupDrag : public Component, public PressHandler, public HoverHandler, public DragHandler {
public:
    Ref<DragCancel> CancelButton;
    Ref<Object> Attack;  ///< the marker, a `Decal`
    Ref<Image> FillImage;
    float requiredHoldTime = 1;
    bool LongAttack = false;  ///< armed

    void describe(Fields& fields) override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerExit(const PointerEvent& event) override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;

    void ResetItem();

private:
    Routine LongClck();
    void showDrag(bool shown);

    float pointerDownTimer = 0;
    RoutineHandle handle;
};

}  // namespace hw
