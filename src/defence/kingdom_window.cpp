/*
 * Refreshes the kingdom window when it opens and fills its small parts. A card has two looks,
 * level or lock, and each call sets the text, both colours and the lock, so a card can switch
 * between them at any time. The free functions turn values and terms into what the windows print.
 */
#include "defence/kingdom_window.hpp"

#include <fmt/core.h>

#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(KingdomWindow);
HW_COMPONENT(KingdomCard);
HW_COMPONENT(HeldAmount);

void KingdomWindow::onEnable() {
    hub().defenceUIManager->WindowClose();
    hub().defenceUIManager->refreshTab();
}

void KingdomCard::describe(Fields& fields) {
    HW_FIELDS(icon, name, status, lock, stars);
}

void KingdomCard::showLevel(int level, int tier) {
    status->setText(fmt::format("Lv. {}", level));
    status->color = Theme::get().color("gold");
    icon->color = Theme::get().color("white");
    lock->setActive(false);
    // Stars past the tier are switched off too, so a reused card keeps none from before.
    for (int i = 0; i < stars.count(); ++i) stars[i]->setActive(i < tier);
}

void KingdomCard::showLock(std::string requirement) {
    status->setText(std::move(requirement));
    status->color = Theme::get().color("muted");
    icon->color = Theme::get().color("#70758a");
    lock->setActive(true);
}

void HeldAmount::describe(Fields& fields) {
    HW_FIELDS(id, text);
}

// Reads the amount afresh at each update, so nobody has to report a change; onEnable calls it to
// avoid showing an old amount first.
void HeldAmount::update() {
    text->setText(formatThousands(amountHeld(id)));
}

Color costColor(bool affordable) {
    return Theme::get().color(affordable ? "text" : "bad");
}

std::string formatStat(float value) {
    return groupThousands(fmt::format("{:.7g}", value));
}

TitledText titledTerm(std::string_view key) {
    // Only the first slash splits: "A/B/C" gives "A" and "B/C". Without a slash the whole text is
    // the title and the description is empty.
    const std::string text = term(key);
    const size_t slash = text.find('/');
    return {text.substr(0, slash), slash == std::string::npos ? "" : text.substr(slash + 1)};
}

}  // namespace hw
