/*
 * Keeps the picture's size, the window's size and the picture's place in the window in step. Each
 * change sets all three together, and sizes passed in are raised to at least one pixel.
 */
#include "platform/visuals/screen.hpp"

namespace hw {
namespace {

/// The short side of the picture against its long one, as the windows were laid out.
constexpr float kShortOverLong = 720.f / 1280.f;

}  // namespace

void Screen::resize(int width, int height) {
    size_ = window_ = {std::max(width, 1), std::max(height, 1)};
    corner_ = Vec2{0};
}

void Screen::fitWindow(int width, int height) {
    window_ = {std::max(width, 1), std::max(height, 1)};
    const bool upright = window_.y > window_.x;
    if (upright == (orientation_ == Orientation::Portrait)) {
        size_ = window_;
    } else if (upright) {
        // A landscape picture in a window of 800 by 1000 becomes 800 by 450, with its corner at
        // (0, 275).
        size_ = {window_.x, std::max(std::round(window_.x * kShortOverLong), 1.f)};
    } else {
        size_ = {std::max(std::round(window_.y * kShortOverLong), 1.f), window_.y};
    }
    corner_ = glm::floor((window_ - size_) / 2.f);
}

bool Screen::shows(Vec2 picturePoint) const {
    return picturePoint.x >= 0 && picturePoint.y >= 0 && picturePoint.x < size_.x && picturePoint.y < size_.y;
}

void Screen::setOrientation(Orientation orientation) {
    if (std::exchange(orientation_, orientation) == orientation) return;
    // After resize the picture may already have the new shape, and then it must not be turned.
    if ((size_.y > size_.x) != (orientation == Orientation::Portrait)) std::swap(size_.x, size_.y);
    window_ = size_;
    corner_ = Vec2{0};
}

}  // namespace hw
