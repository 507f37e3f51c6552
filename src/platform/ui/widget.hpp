#pragma once

#include "platform/scene/component.hpp"
#include "platform/ui/painter.hpp"

namespace hw {

class Rect;

/// What a widget inherits from the tree above it, for drawing and for the pointer.
struct WidgetState : PaintState {
    bool interactable = true;
    bool takesPointer = true;

    /// Scales what is drawn about a point of the widget, as a passing effect.
    void scaleAbout(Vec2 point, float factor) {
        transform = transform * Affine{{factor, 0}, {0, factor}, point * (1 - factor)};
    }
};

/// A component that takes part in the interface's layout or picture while it is enabled. The boxes are in
/// the object's own space, whose origin is its pivot.
class Widget : public Component {
public:
    /// The object's rectangle; one that fills the parent is added if it has none.
    Rect& rect() const;

    /// The size that it needs when it is `width` wide.
    virtual Vec2 measure(float /*width*/) { return {0, 0}; }
    /// May change the box in which the children are placed.
    virtual void frameChildren(Box& /*inner*/) {}
    /// Returns true if it has placed all children but the free ones.
    virtual bool arrange(const Box& /*inner*/) { return false; }

    /// Changes the state of this object and all below it.
    virtual void affect(WidgetState& /*state*/, const Box& /*box*/) const {}
    /// Changes it for the children alone.
    virtual void affectChildren(WidgetState& /*state*/, const Box& /*box*/) const {}
    virtual void paint(Painter& /*painter*/, const Box& /*box*/) {}
    virtual void paintOverChildren(Painter& /*painter*/, const Box& /*box*/) {}
    /// Stops the pointer even without handling it.
    virtual bool isSolid() const { return false; }
};

/// Lists a colour that data may give by its name in the theme.
void addThemeColor(Fields& fields, std::string_view name, Color& color);
/// Lists a point of a rectangle that data gives as "top-left", "center" and so on.
void addAlignment(Fields& fields, std::string_view name, Vec2& alignment);

}  // namespace hw
