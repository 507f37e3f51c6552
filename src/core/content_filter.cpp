/*
 * Keeps one HUD object active exactly while the hub's current content is in the component's list.
 */
#include "core/content_filter.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(ContentFilter);

void ContentFilter::describe(Fields& fields) {
    HW_FIELDS(contents, shows);
}

void ContentFilter::lateUpdate() {
    shows->setActive(contents.contains(hub().CurrentContent));
}

}  // namespace hw
