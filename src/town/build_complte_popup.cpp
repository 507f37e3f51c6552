/*
 * Shows one building announcement at a time and hides it again when disAblePop is called.
 */
#include "town/build_complte_popup.hpp"

#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(BuildCompltePopup);

void BuildCompltePopup::describe(Fields& fields) {
    HW_FIELDS(Title, Descript, animator);
    HW_OPERATIONS(disAblePop);
}

void BuildCompltePopup::PopupShoot(const std::string& title, const std::string& description) {
    // Animing is cleared only by disAblePop, so the animation must call it at its end, or later
    // announcements are dropped.
    if (Animing) return;
    object().setActive(true);
    Title->setTerm(title);
    Descript->setTerm(description);
    animator->setTrigger("Achievement_Grant");
    Animing = true;
}

void BuildCompltePopup::disAblePop() {
    object().setActive(false);
    Animing = false;
}

}  // namespace hw
