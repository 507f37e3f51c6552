#pragma once

#include "platform/scene/component.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/placement.hpp"

namespace hw {

/// Moves what is only read, such as notices, to another place while a window covers the middle of the screen,
/// so that it hides neither the window's buttons nor, when no window is up, the controls around the field.
/// While a window is up its children stack in a band of the screen's full height that covers the least of the
/// controls and titles below it; the placement given comes first among bands that cover as little.
class ClearOfWindows : public Component {
public:
    Placement overWindows;                        ///< Where the object's rectangle goes while a window is up.
    std::optional<Placement> overWindowsUpright;  ///< The same on an upright screen.
    List<std::string> avoids;                     ///< Names of what it must not hide besides controls, such as titles.

    void describe(Fields& fields) override;
    void lateUpdate() override;

    /// Something that a band should not hide, and how much hiding it costs for each unit of its area.
    struct Obstacle {
        Box box;
        float weight;
    };

private:
    /// The offset from the screen's top, as the placements count it, of the band that hides least.
    float clearestTop(float preferredTop, Vec2 band) const;
    List<Obstacle> obstacles() const;

    std::optional<std::pair<Placement, std::optional<Placement>>> own_;  ///< The rectangle's own placements.
    bool isOver_ = false;
    int shown_ = 0;  ///< Children active when it was last placed.
};

}  // namespace hw
