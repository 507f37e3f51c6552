/*
 * Counts presses and hovers on a control and turns them into its look and events. affect() reads
 * the counters to pick one look, with disabled before pressed before hovered. Button compares the
 * held state around each base call, so onDown comes with the first press and onUp with the last
 * release.
 */
#include "platform/ui/button.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/shorthand.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/ui/rect.hpp"

namespace hw {

HW_COMPONENT(Button);
HW_SHORTHAND("onClick", Button, onClick);

namespace {

constexpr float kHoverBrightness = 1.16f;
constexpr float kPressBrightness = 0.85f;
constexpr float kDisabledBrightness = 0.72f;
constexpr float kPressDepth = 5;  // How much narrower a pressed control is drawn.

}  // namespace

void Control::describe(Fields& fields) {
    HW_FIELDS(interactable, sound);
}

void Control::onDisable() {
    presses_ = hovers_ = 0;
}

void Control::affect(WidgetState& state, const Box& box) const {
    if (!interactable || !state.interactable) {
        state.greyed = true;
        state.brightness = kDisabledBrightness;
    } else if (isHeld() && sinks_) {
        state.brightness = kPressBrightness;
        // Draws the control 5 narrower: a width of 200 gives 1 - 5 / 200 = 0.975. Widths under 50
        // count as 50, so the scale never falls below 0.9.
        state.scaleAbout(box.center(), 1 - kPressDepth / std::max(box.size().x, 10 * kPressDepth));
    } else if (hovers_ > 0) {
        state.brightness = kHoverBrightness;
    }
}

void Control::onPointerDown(const PointerEvent&) {
    if (isUsable()) ++presses_;
}

void Control::onPointerUp(const PointerEvent&) {
    // Stops at zero because a release can lack a counted press: onPointerDown skips unusable
    // controls and onDisable clears the count.
    presses_ = std::max(0, presses_ - 1);
}

void Control::onPointerEnter(const PointerEvent&) {
    ++hovers_;
}

void Control::onPointerExit(const PointerEvent&) {
    hovers_ = std::max(0, hovers_ - 1);
}

bool Control::isUsable() const {
    const std::optional<WidgetState> state = rect().state();
    return interactable && state && state->interactable;
}

void Control::playClick() const {
    if (!sound.empty()) playSound(sound);
}

void Button::describe(Fields& fields) {
    HW_FIELDS(onClick, onDown, onUp, closes);
    Control::describe(fields);
}

void Button::onDisable() {
    // Read before the base call clears the count, so a button disabled while held still raises
    // onUp.
    const bool wasHeld = isHeld();
    Control::onDisable();
    if (wasHeld) onUp.raise();
}

void Button::onPointerDown(const PointerEvent& event) {
    const bool wasHeld = isHeld();
    Control::onPointerDown(event);
    if (isHeld() && !wasHeld) onDown.raise();
}

void Button::onPointerUp(const PointerEvent& event) {
    const bool wasHeld = isHeld();
    Control::onPointerUp(event);
    if (wasHeld && !isHeld()) onUp.raise();
}

void Button::onPointerClick(const PointerEvent&) {
    // Checked again here, since usability can change between press and click.
    if (!isUsable()) return;
    playClick();
    if (closes && onClick.empty()) closes->setActive(false);
    onClick.raise();
}

}  // namespace hw
