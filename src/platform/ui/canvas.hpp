#pragma once

#include "platform/ui/widget.hpp"

namespace hw {

/// The top of a tree of widgets. It is laid out and drawn by itself, wherever its object lies in the scene.
class WidgetRoot : public Widget {
public:
    void onEnable() override;
    void onDisable() override;

    virtual void layOut() = 0;
    /// Where its pivot is on the screen, with the distance from the camera as z; nothing when out of sight.
    virtual std::optional<Vec3> screenPoint() const = 0;
    /// What its tree starts from; nothing when it is not shown.
    std::optional<WidgetState> rootState() const;
};

/// Covers the screen with its widgets.
class Canvas : public WidgetRoot {
public:
    int order = 0;  ///< Higher ones are drawn later; the screen fader is at 500.

    void describe(Fields& fields) override;
    void layOut() override;
    std::optional<Vec3> screenPoint() const override;
};

/// Shows its object's widgets where the main camera sees the object, under all canvases: bars, numbers,
/// labels and speech bubbles. They keep their size at any distance; the object's local scale multiplies it.
class WorldAnchor : public WidgetRoot {
public:
    Vec3 offset{0};      ///< In the world.
    Ref<Object> follow;  ///< While it lives, its position counts instead of the object's own.
    bool tappable = false;
    /// Margins at the left, top, right and bottom of the screen that its widgets are kept out of, such as the
    /// bands of a HUD; the second on an upright screen. Zero lets them go wherever their point is.
    Vec4 clearOf{0}, clearOfUpright{0};
    /// Hides its widgets while they meet a control or a panel of a canvas. Canvases are drawn over every
    /// anchor, so a name or a label would show in bits around a button; hidden, it takes no tap either.
    bool hidesUnderControls = false;
    /// Where in the world its widgets go instead while at `offset` they would meet a control, as long as they meet
    /// none there; zero for nowhere. For what the player must not lose sight of, such as a rival's health, which is
    /// then also held within `clearOf` from however far off the screen, as long as it is in front of the camera.
    Vec3 offsetClearOfControls{0};
    /// A figure standing here that its widgets step aside for, to the nearer side or else above its head, such
    /// as the hero behind a talking townsperson. Set in code.
    Ref<Object> keepsClearOf;

    void describe(Fields& fields) override;
    void layOut() override;
    std::optional<Vec3> screenPoint() const override;

private:
    /// Where its widgets go for this offset, before the controls are looked at; nothing while off the screen.
    std::optional<Vec3> placedAt(Vec3 at) const;
    Vec2 keptClear(Vec2 point) const;
    bool meetsControls(Vec2 point) const;
    Vec2 besideFigure(Vec2 point) const;
};

}  // namespace hw
