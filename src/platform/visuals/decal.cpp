/*
 * Registers the ground mark as a component and lists its fields.
 */
#include "platform/visuals/decal.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(Decal);

void Decal::describe(Fields& fields) {
    HW_FIELDS(shape, color, radius, thickness, angle, size)
}

}  // namespace hw
