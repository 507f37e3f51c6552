/*
 * Maps the pointer's x along a track to a value between the limits, which arrange() shows through
 * the fill and the handle. A press is handled as a drag, so both go through setValue(). It
 * compares the value after rounding and limiting, so a drag within the same whole number raises no
 * event.
 */
#include "platform/ui/slider.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect.hpp"

namespace hw {

HW_COMPONENT(Slider);

void Slider::describe(Fields& fields) {
    HW_FIELDS(onChanged, minimum, maximum, wholeNumbers, fill, handle);
    fields.add("value", value_);
    Control::describe(fields);
    HW_OPERATIONS(setValue);
}

bool Slider::arrange(const Box&) {
    const float share = inverseLerp(minimum, maximum, value_);
    if (fill) fill->setFill(share);
    if (handle) handle->at.anchorMin.x = handle->at.anchorMax.x = share;
    return false;
}

void Slider::onPointerDown(const PointerEvent& event) {
    Control::onPointerDown(event);
    onDrag(event);
}

void Slider::onDrag(const PointerEvent& event) {
    if (!isUsable()) return;
    // The handle travels the width of its parent.
    Rect& track = handle ? Rect::of(*handle->object().parent()) : rect();
    if (const std::optional<WidgetState> state = track.state()) {
        const float x = state->transform.inverse(event.position).x;
        setValue(lerp(minimum, maximum, inverseLerp(track.box().min.x, track.box().max.x, x)));
    }
}

void Slider::setValue(float value) {
    const float before = value_;
    setValueSilently(value);
    if (value_ != before) onChanged.raise(value_);
}

void Slider::setValueSilently(float value) {
    // Rounding comes before the limits, so they hold for whole numbers too. If minimum exceeds
    // maximum, minimum wins, where std::clamp would be undefined.
    value_ = std::max(minimum, std::min(wholeNumbers ? std::round(value) : value, maximum));
}

}  // namespace hw
