/*
 * Builds the floating name of a dropped thing when it is first shown, and carries pointer events
 * to the loot's virtual functions. DropEvents raises the events, subscribe() connects them, and
 * contact with the player raises the same event as a press, so both ways of collecting share one
 * path.
 */
#include "platform/ui/drop_label.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(DropLabel);
HW_COMPONENT(DropEvents);

void DropLabel::describe(Fields& fields) {
    addThemeColor(fields, "fixedColor", fixedColor);
    HW_FIELDS(height);
    fields.add("label", label_);
}

void DropLabel::show(std::string text, Color color) {
    if (!label_) {
        const Ref<Object> plate = instantiate(loadTemplate("ui/widgets:drop_label"), object());
        // Height is read only when the plate is made; changing it later does not move an existing
        // one.
        plate->get<WorldAnchor>()->offset = {0, height, 0};
        label_ = plate->getInChildren<Text>();
    }
    label_->setText(std::move(text));
    label_->color = color;
}

void DropEvents::clearSubscriptions() {
    for (Event<>* event : {&onDown, &onEnter, &onExit}) event->clearListeners();
}

void DroppedLoot::describe(Fields& fields) {
    HW_FIELDS(collectOnContact);
}

void DroppedLoot::onTriggerEnter(Object& other) {
    const Ref<DropEvents> events = get<DropEvents>();
    if (events && collectOnContact && other.tag == "Player") events->onDown.raise();
}

bool DroppedLoot::subscribe() {
    const Ref<DropEvents> events = get<DropEvents>();
    if (!events) return false;
    // Without this, a second call would run each function twice per event.
    events->clearSubscriptions();
    events->onDown.listen(this, [this] { MouseDownFunction(); });
    events->onEnter.listen(this, [this] { MouseEnterFunction(); });
    events->onExit.listen(this, [this] { MouseExitFunction(); });
    return true;
}

}  // namespace hw
