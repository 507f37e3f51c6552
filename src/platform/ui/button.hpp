#pragma once

#include "platform/scene/event.hpp"
#include "platform/ui/pointer_handlers.hpp"
#include "platform/ui/widget.hpp"

namespace hw {

/// Something that the player operates. It and its children light up under the pointer, sink when pressed
/// and turn grey when it is not interactable.
class Control : public Widget, public PressHandler, public HoverHandler {
public:
    bool interactable = true;
    std::string sound = "Click";

    void describe(Fields& fields) override;
    void onDisable() override;
    void affect(WidgetState& state, const Box& box) const override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerEnter(const PointerEvent& event) override;
    void onPointerExit(const PointerEvent& event) override;

    /// Interactable, and in no group that is not.
    bool isUsable() const;
    bool isHeld() const { return presses_ > 0; }

protected:
    void playClick() const;

    bool sinks_ = true;

private:
    int presses_ = 0;
    int hovers_ = 0;
};

class Button : public Control {
public:
    Event<> onClick;
    Event<> onDown;  ///< For a button that acts while it is held.
    Event<> onUp;
    Ref<Object> closes;  ///< Switched off by a click, unless `onClick` has something to call.

    void describe(Fields& fields) override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;
};

}  // namespace hw
