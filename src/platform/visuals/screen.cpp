#include "platform/visuals/screen.hpp"

namespace hw {

void Screen::setOrientation(Orientation orientation) {
    if (std::exchange(orientation_, orientation) == orientation) return;
    if ((size_.y > size_.x) != (orientation == Orientation::Portrait)) std::swap(size_.x, size_.y);
}

}  // namespace hw
