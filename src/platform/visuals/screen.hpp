#pragma once

#include "platform/base/enums.hpp"
#include "platform/base/math.hpp"
#include "platform/scene/world.hpp"

namespace hw {

HW_ENUM(Orientation, Landscape, Portrait);

/// The size of the picture in pixels. Without a window it is 1280 by 720, or the reverse in portrait.
class Screen : public System {
public:
    Vec2 size() const { return size_; }
    int width() const { return toInt(size_.x); }
    int height() const { return toInt(size_.y); }
    /// For tests of other shapes: the picture takes that size whatever the orientation, and fills its window.
    void resize(int width, int height);

    /// For the window, which the player may drag into any shape. The picture fills it while its shape agrees with
    /// the orientation; otherwise the picture keeps the orientation's shape and lies in the middle of the window,
    /// with bars beside it: the game's windows were laid out for that shape and would not all fit the other.
    void fitWindow(int width, int height);
    Vec2 windowSize() const { return window_; }
    /// The picture's bottom left corner in the window, in pixels from the window's bottom left.
    Vec2 corner() const { return corner_; }
    /// A point of the window (from its bottom left) in the picture, which may lie outside it.
    Vec2 toPicture(Vec2 windowPoint) const { return windowPoint - corner_; }
    bool shows(Vec2 picturePoint) const;

    /// What the game last asked for; the player may have dragged the window into another shape.
    Orientation orientation() const { return orientation_; }
    /// A change turns the size at once, and the window follows.
    void setOrientation(Orientation orientation);

private:
    Vec2 size_{1280, 720};
    Vec2 window_{1280, 720};
    Vec2 corner_{0};
    Orientation orientation_ = Orientation::Landscape;
};

inline Screen& screen() {
    return world().system<Screen>();
}

}  // namespace hw
