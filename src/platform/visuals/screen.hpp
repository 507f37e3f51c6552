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
    /// For the window, and for tests of other shapes.
    void resize(int width, int height) { size_ = {std::max(width, 1), std::max(height, 1)}; }

    /// What the game last asked for; the player may have dragged the window into another shape.
    Orientation orientation() const { return orientation_; }
    /// A change turns the size at once, and the window follows.
    void setOrientation(Orientation orientation);

private:
    Vec2 size_{1280, 720};
    Orientation orientation_ = Orientation::Landscape;
};

inline Screen& screen() {
    return world().system<Screen>();
}

}  // namespace hw
