#pragma once

#include "platform/scene/event.hpp"
#include "platform/ui/pointer_handlers.hpp"
#include "platform/ui/widget.hpp"

namespace hw {

class Text;

/// A name that floats over a dropped thing and can be tapped.
class DropLabel : public Component {
public:
    Color fixedColor = Theme::get().color("gold");
    float height = 1;

    void describe(Fields& fields) override;
    void show(std::string text) { show(std::move(text), fixedColor); }
    void show(std::string text, Color color);
    /// Empty until it is first shown.
    Ref<Text> label() const { return label_; }

private:
    Ref<Text> label_;
};

/// Reports taps on, and the pointer over, the DropLabel of its object.
class DropEvents : public Component, public PressHandler, public HoverHandler {
public:
    Event<> onDown;
    Event<> onEnter;
    Event<> onExit;

    void clearSubscriptions();
    void onPointerDown(const PointerEvent&) override { onDown.raise(); }
    void onPointerEnter(const PointerEvent&) override { onEnter.raise(); }
    void onPointerExit(const PointerEvent&) override { onExit.raise(); }
};

/// The base of loot that lies in the field with a DropLabel and DropEvents.
class DroppedLoot : public Component {
public:
    bool collectOnContact = true;  ///< The hero walking into its trigger counts as a tap.

    void describe(Fields& fields) override;
    void onTriggerEnter(Object& other) override;

    virtual void SpawnLabel() = 0;
    virtual void MouseDownFunction() {}
    virtual void MouseEnterFunction() {}
    virtual void MouseExitFunction() {}

protected:
    /// Makes the three functions above the only subscribers; false if the object has no DropEvents.
    bool subscribe();
};

}  // namespace hw
