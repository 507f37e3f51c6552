/*
 * Registers the line as a component and lists its fields.
 */
#include "platform/visuals/line.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(Line);

void Line::describe(Fields& fields) {
    HW_FIELDS(points, local, width, color, glows)
}

}  // namespace hw
