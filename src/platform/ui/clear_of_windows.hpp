#pragma once

#include "platform/scene/component.hpp"
#include "platform/ui/placement.hpp"

namespace hw {

/// Moves what is only read, such as notices, to another place while a window covers the middle of the screen,
/// so that it hides neither the window's buttons nor, when no window is up, the controls around the field.
class ClearOfWindows : public Component {
public:
    Placement overWindows;                        ///< Where the object's rectangle goes while a window is up.
    std::optional<Placement> overWindowsUpright;  ///< The same on an upright screen.

    void describe(Fields& fields) override;
    void lateUpdate() override;

private:
    std::optional<std::pair<Placement, std::optional<Placement>>> own_;  ///< The rectangle's own placements.
    bool isOver_ = false;
};

}  // namespace hw
