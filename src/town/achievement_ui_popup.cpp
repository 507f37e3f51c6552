/*
 * Fills the achievement popup from a term, shows it with its animation and sound, and hides it
 * when disAblePop is called.
 */
#include "town/achievement_ui_popup.hpp"

#include "core/gamemanger.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/text.hpp"
#include "town/journal.hpp"

namespace hw {

HW_COMPONENT(AchievementUIPopup);

void AchievementUIPopup::describe(Fields& fields) {
    HW_FIELDS(popupTitleText, popupDescriptionText, animator);
    HW_OPERATIONS(disAblePop);
}

void AchievementUIPopup::SetAchievementValues(const std::string& Title) {
    // Nothing here checks whether the popup is already showing, so a second call replaces the
    // first one's texts.
    object().setActive(true);
    animator->play("Achievement_Popup_Base_Animation");
    const AchievementText text(Title);
    popupTitleText->setText(text.title + " " + term("COMPLETE"));
    popupDescriptionText->setText(text.description);
    hub().getUiFx("POP");
}

}  // namespace hw
