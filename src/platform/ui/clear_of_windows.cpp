#include "platform/ui/clear_of_windows.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"

namespace hw {

HW_COMPONENT(ClearOfWindows);

void ClearOfWindows::describe(Fields& fields) {
    HW_FIELDS(overWindows, overWindowsUpright);
}

void ClearOfWindows::lateUpdate() {
    Interface& interface = world().system<Interface>();
    // Windows open in the middle, and nothing else that stops the pointer lies there.
    const bool windowIsUp = static_cast<bool>(interface.hitTest(interface.size() / 2.f));
    Rect& rect = Rect::of(object());
    if (!own_) own_.emplace(rect.at, rect.portrait);
    if (windowIsUp == isOver_) return;
    isOver_ = windowIsUp;
    rect.at = windowIsUp ? overWindows : own_->first;
    rect.portrait = windowIsUp ? overWindowsUpright : own_->second;
}

}  // namespace hw
