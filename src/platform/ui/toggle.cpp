/*
 * Switches an on/off state and lets a group keep its toggles exclusive and its pages in step.
 * Clicks and both setters go through change(), which switches off the rest of the group and
 * updates what is visible before it raises this toggle's own events. The group stores no
 * selection; it works it out from its toggles whenever it is asked.
 */
#include "platform/ui/toggle.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(Toggle);
HW_COMPONENT(ToggleGroup);

void Toggle::describe(Fields& fields) {
    HW_FIELDS(onChanged, onSelected, shows, hides);
    fields.add("isOn", isOn_);
    Control::describe(fields);
    HW_OPERATIONS(setOn);
}

void Toggle::onPointerClick(const PointerEvent&) {
    const Ref<ToggleGroup> group = object().getInParents<ToggleGroup>();
    // This holds back clicks alone: setOn(false) can still leave the group with none on.
    if (!isUsable() || (isOn_ && group && !group->allowsNone)) return;
    playClick();
    setOn(!isOn_);
}

void Toggle::change(bool on, bool notifies) {
    // Stored first, so that the group already counts this toggle when the others, on switching
    // off, call showPage().
    if (std::exchange(isOn_, on) == on) return;
    const Ref<ToggleGroup> group = object().getInParents<ToggleGroup>();
    if (group && on)
        for (const Ref<Toggle>& other : group->toggles())
            if (other != this) other->change(false, notifies);
    showState();
    if (group) group->showPage();
    if (!notifies) return;
    onChanged.raise(on);
    if (on) onSelected.raise();
    if (on && group) group->onSelected.raise(group->selected());
}

void Toggle::showState() {
    // Hiding comes first, so an object in both lists ends up active while the toggle is on.
    for (const Ref<Object>& hidden : hides) hidden->setActive(!isOn_);
    for (const Ref<Object>& shown : shows) shown->setActive(isOn_);
}

void ToggleGroup::describe(Fields& fields) {
    HW_FIELDS(pages, allowsNone, onSelected);
    HW_OPERATIONS(select);
}

void ToggleGroup::awake() {
    const List<Ref<Toggle>> all = toggles();
    if (!allowsNone && !all.empty() && selected() < 0) all.front()->setOnSilently(true);
    showPage();
}

List<Ref<Toggle>> ToggleGroup::toggles() const {
    List<Ref<Toggle>> all = object().getAllInChildren<Toggle>();
    // Leaves out toggles whose own search upward finds another group, such as one nested below
    // this one.
    all.removeIf([&](const Ref<Toggle>& toggle) { return toggle->object().getInParents<ToggleGroup>() != this; });
    return all;
}

Ref<Toggle> ToggleGroup::selectedToggle() const {
    for (const Ref<Toggle>& toggle : toggles())
        if (toggle->isOn() && toggle->object().activeSelf()) return toggle;
    return {};
}

int ToggleGroup::selected() const {
    const List<Ref<Toggle>> all = toggles();
    for (int i = 0; i < all.count(); ++i)
        if (all[i]->isOn()) return i;
    return -1;
}

void ToggleGroup::showPage() {
    const int shown = selected();
    // With none selected, `shown` is -1 and matches no page, so all of them are hidden.
    for (int i = 0; i < pages.count(); ++i) pages[i]->setActive(i == shown);
}

}  // namespace hw
