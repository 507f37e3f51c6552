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

    void describe(Fields& fields) override;
    void layOut() override;
    std::optional<Vec3> screenPoint() const override;
};

}  // namespace hw
