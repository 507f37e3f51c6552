/*
 * Keeps the parts of one notice, shows its icon and title, and hands the whole record to the UI
 * manager on a click.
 */
#include "lobby/notices.hpp"

#include "core/gamemanger.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(Notices);

void Notices::describe(Fields& fields) {
    HW_FIELDS(Icon, Title);
    HW_OPERATIONS(ClickInfo);
}

void Notices::Setting(const List<std::string>& parts, const std::string& icon) {
    // Needs at least four parts, in the order of the members of `getNotice`.
    eventOrNotice = {parts[0], parts[1], parts[2], parts[3]};
    Icon->sprite = icon;
    Title->setText(eventOrNotice.Title);
}

void Notices::ClickInfo() {
    hub().uIManager->DetailNotice(eventOrNotice);
}

}  // namespace hw
