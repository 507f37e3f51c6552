/*
 * Registers three components that alter a camera's picture, and lists for each the one number that
 * data may set.
 */
#include "platform/visuals/camera_effects.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(MotionBlur);
HW_COMPONENT(ColorFringe);
HW_COMPONENT(Blindness);

void MotionBlur::describe(Fields& fields) {
    HW_FIELDS(amount)
}

void ColorFringe::describe(Fields& fields) {
    HW_FIELDS(intensity)
}

void Blindness::describe(Fields& fields) {
    HW_FIELDS(clearRadius)
}

}  // namespace hw
