#pragma once

#include "platform/ui/placement.hpp"
#include "platform/ui/widget.hpp"

namespace hw {

/// An object's rectangle in the interface. Layout writes the object's local position from it, and adopts
/// a position that the game writes there. A widget's world position is its pivot in screen units.
class Rect : public Component {
public:
    Placement at;
    std::optional<Placement> portrait;  ///< Holds instead of `at` on an upright screen.
    bool shrinks = false;               ///< Scales down where the parent is too small for it.
    bool free = false;                  ///< Keeps its own place in a row, column or grid.

    /// The object's rectangle; one that fills the parent is added if it has none.
    static Rect& of(Object& object);

    void describe(Fields& fields) override;

    /// The one that holds on the screen as it is now.
    Placement& placement();
    /// The pivot's offset from its anchor, y up.
    Vec2 anchoredPosition();
    void setAnchoredPosition(Vec2 position);
    /// Puts the pivot on a point of the screen, such as PointerEvent::position.
    void moveTo(Vec2 point);
    /// As last laid out.
    Vec2 size() const { return box_.size(); }
    /// On an axis that stretches, this is added to the parent's size.
    void setSize(Vec2 size) { placement().size = size; }
    const Box& box() const { return box_; }

    /// Nothing when the object is inactive, under no canvas, or hung on a point that is out of sight.
    std::optional<WidgetState> state();

    // For layouts and the interface's own walks.
    Vec2 sizeIn(Vec2 parentSize);
    Vec2 measure(float width);
    /// Takes the given place in its parent's space, and lays out all below it.
    void placeAt(const Box& place);
    /// Takes the size where it stands, and lays out all below it.
    void layOut(Vec2 size);
    /// Turns the state that the parent hands down into this object's.
    void enter(WidgetState& state);
    bool stopsPointer();
    template <class Visit>
    void forEachWidget(Visit visit) {
        refreshParts();
        for (size_t i = 0; i < widgets_.size(); ++i)
            if (Widget* widget = widgets_[i].get(); widget && widget->enabled()) visit(*widget);
    }
    /// The child's rectangle, or null if it is inactive, a root of its own or a Studio.
    static Rect* ofShownChild(Object& child);

private:
    void refreshParts();
    void adoptMove();
    void placeIn(const Box& parent);

    Box box_;
    Box inner_;
    Vec2 laidOutAt_{0};
    std::vector<Ref<Widget>> widgets_;
    std::vector<Ref<Component>> pointerTargets_;
    Ref<Component> lastComponent_;
    size_t componentCount_ = 0;
    bool isRoot_ = false;
};

}  // namespace hw
