/*
 * Lists both sets of starter clothes as the component's fields.
 */
#include "town/wear_script.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(WearScript);

void WearScript::describe(Fields& fields) {
    HW_FIELDS(wEARITEMs, wEARITEfMs);
}

}  // namespace hw
