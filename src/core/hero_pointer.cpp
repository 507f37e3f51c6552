/*
 * After each frame's updates, shows the left or right pointer while an active hero is outside a
 * scrollable view, and hides both otherwise.
 */
#include "core/hero_pointer.hpp"

#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/visuals/camera.hpp"

namespace hw {

HW_COMPONENT(HeroPointer);

void HeroPointer::describe(Fields& fields) {
    HW_FIELDS(left, right);
}

void HeroPointer::lateUpdate() {
    const FPSDisplay& display = *hub().fPSDisplay;
    const Ref<Object> hero = display.Target;
    const bool isLost =
        hero && hero->activeSelf() && display.isScrollable() && !display.get<Camera>()->sees(hero->position());
    // A hero level with the view's centre, above or below it, counts as right.
    const bool isOnTheLeft = isLost && hero->position().x < display.position().x;
    left->setActive(isOnTheLeft);
    right->setActive(isLost && !isOnTheLeft);
}

}  // namespace hw
