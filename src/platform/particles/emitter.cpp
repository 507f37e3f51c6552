/*
 * Lists the fields of an emitter for `Fields`, grouped as the struct declares them;
 * `scattersOverArea` is worked out from two of them, so it is absent.
 */
#include "platform/particles/emitter.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

void Emitter::describe(Fields& fields) {
    HW_FIELDS(from, delay, burst, rate, life, hold, vary);
    HW_FIELDS(shape, radius, spans, offset, direction, spread, speed, outward, gravity, drag, attached);
    HW_FIELDS(collides, pierces, hitRadius);
    HW_FIELDS(sprite, facing, size, length, startScale, endScale, angle, spin, tumbled);
    HW_FIELDS(color, tinted, heat, glow, fadeIn, fadeOut);
}

}  // namespace hw
