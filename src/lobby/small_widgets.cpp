/*
 * Small scene components: one turns its object with the frame time, two switch pages on and off,
 * and one passes the end of an animation on to the UI manager.
 */
#include "lobby/small_widgets.hpp"

#include "core/gamemanger.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/image.hpp"

namespace hw {

HW_COMPONENT(rotatetotate);

void rotatetotate::describe(Fields& fields) {
    HW_FIELDS(rotateSpeed, axis);
}

void rotatetotate::update() {
    // Scaling by the frame's time keeps the speed independent of the frame rate: at 200 degrees a
    // second, a frame of 0.02 seconds turns a unit axis by 4 degrees.
    transform().rotate(axis * rotateSpeed * Time::deltaTime());
}

HW_COMPONENT(UITab_E);

void UITab_E::describe(Fields& fields) {
    HW_FIELDS(SpellPage, SpellPageButton, SelectImage, NonSelectImage);
    HW_OPERATIONS(SelectPage);
}

void UITab_E::SelectPage(int page) {
    // The pages set the bound, so there must be at least as many buttons as pages.
    for (int i = 0; i < SpellPage.count(); ++i) {
        SpellPage[i]->setActive(i == page);
        SpellPageButton[i]->sprite = i == page ? SelectImage : NonSelectImage;
    }
}

HW_COMPONENT(HelpBook);

void HelpBook::describe(Fields& fields) {
    HW_FIELDS(Page);
    HW_OPERATIONS(ShowPage, HidePage);
}

void HelpBook::ShowPage(int page) {
    // `page` counts from 0 and must exist; unlike SelectPage, this indexes the list directly.
    HidePage();
    Page[page]->setActive(true);
}

void HelpBook::HidePage() {
    for (const Ref<Object>& page : Page) page->setActive(false);
}

HW_COMPONENT(RandomBox);

void RandomBox::describe(Fields& fields) {
    HW_OPERATIONS(RandomBoxs);
}

void RandomBox::RandomBoxs() {
    hub().uIManager->RandomOpen();
}

}  // namespace hw
