/*
 * Runs a button that fills while it is held and drags a marker over the ground. Pressing starts
 * the LongClck routine, which arms the marker after the hold time. Dragging shows the marker and
 * the cancel area, and releasing hides both and resets the hold.
 */
#include "heroes/group_drag.hpp"

#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/visuals/camera.hpp"
#include "platform/visuals/decal.hpp"

namespace hw {
namespace {

constexpr Color kRed{1, 0, 0}, kCyan{0, 1, 1}, kCancelColor{0.207f, 0.988f, 0.988f};
constexpr float kRayLength = 10000;

}  // namespace

HW_COMPONENT(DragCancel);
HW_COMPONENT(GorupDrag);

void DragCancel::onPointerEnter(const PointerEvent&) {
    get<Image>()->color = kRed;
    Cancel = true;
}

void DragCancel::OriginColor() {
    get<Image>()->color = kCancelColor;
    Cancel = false;
}

void GorupDrag::describe(Fields& fields) {
    HW_FIELDS(CancelButton, Attack, FillImage, requiredHoldTime);
}

void GorupDrag::onPointerDown(const PointerEvent&) {
    hub().fPSDisplay->PlayerPlay = true;
    restart(handle, LongClck());
}

Routine GorupDrag::LongClck() {
    // Does nothing if LongAttack is still set, so ResetItem has to clear it between presses.
    for (; !LongAttack; co_await nextFrame()) {
        pointerDownTimer += Time::deltaTime();
        LongAttack = pointerDownTimer >= requiredHoldTime;
        if (LongAttack) Attack->get<Decal>()->color = kRed;
        // With a hold time of 1, a quarter of a second fills 0.25. Once armed the fill is exactly
        // 1, which also avoids dividing by a hold time of zero.
        FillImage->setFill(LongAttack ? 1 : pointerDownTimer / requiredHoldTime);
    }
}

void GorupDrag::onPointerExit(const PointerEvent&) {
    hub().fPSDisplay->PlayerPlay = true;
    // An armed marker survives the pointer leaving the button, as it must for a drag onto the
    // field.
    if (!LongAttack) ResetItem();
}

void GorupDrag::onBeginDrag(const PointerEvent& event) {
    CancelButton->OriginColor();
    showDrag(true);
    // Places the marker at once instead of showing it where the last drag left it.
    onDrag(event);
}

void GorupDrag::onDrag(const PointerEvent& event) {
    // Over the interface the marker keeps its last place on the ground.
    if (world().system<Interface>().isPointerOver()) return;
    const ViewRay ray = Camera::main()->screenToRay(event.screenPosition);
    if (const auto hit = Physics::raycast(ray.origin, ray.direction, kRayLength, Mask::kGround))
        Attack->setPosition(hit->point);
}

void GorupDrag::onEndDrag(const PointerEvent&) {
    hub().fPSDisplay->PlayerPlay = false;
    showDrag(false);
    ResetItem();
}

void GorupDrag::showDrag(bool shown) {
    Attack->setActive(shown);
    CancelButton->object().setActive(shown);
}

void GorupDrag::ResetItem() {
    stop(handle);
    pointerDownTimer = 0;
    LongAttack = false;
    Attack->get<Decal>()->color = kCyan;
    FillImage->setFill(0);
}

}  // namespace hw
