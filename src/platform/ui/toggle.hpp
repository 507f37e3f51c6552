#pragma once

#include "platform/ui/button.hpp"

namespace hw {

/// A switch: a check box, a tab, or one choice of the ToggleGroup above it.
class Toggle : public Control {
public:
    Event<bool> onChanged;
    Event<> onSelected;       ///< When it is switched on.
    List<Ref<Object>> shows;  ///< Active while it is on: its mark, a tab's page.
    List<Ref<Object>> hides;

    void describe(Fields& fields) override;
    void awake() override { showState(); }
    void onPointerClick(const PointerEvent& event) override;

    bool isOn() const { return isOn_; }
    /// Raises the events if this changes it, after switching off the rest of its group.
    void setOn(bool on) { change(on, true); }
    void setOnSilently(bool on) { change(on, false); }

private:
    void change(bool on, bool notifies);
    void showState();

    bool isOn_ = false;
};

/// Keeps one of the toggles below it on; with `pages` they are tabs.
class ToggleGroup : public Component {
public:
    List<Ref<Object>> pages;  ///< Only the one at the selected toggle's index is active.
    bool allowsNone = false;  ///< Otherwise it starts with the first one on, and a click cannot switch off.
    Event<int> onSelected;

    void describe(Fields& fields) override;
    void awake() override;

    List<Ref<Toggle>> toggles() const;
    /// The first active toggle that is on; empty if there is none.
    Ref<Toggle> selectedToggle() const;
    /// -1 for none.
    int selected() const;
    void select(int index) { toggles()[index]->setOn(true); }
    void showPage();
};

}  // namespace hw
