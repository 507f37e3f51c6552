#pragma once

#include "platform/scene/component.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/placement.hpp"

namespace hw {

/// Moves what is only read, such as notices, to another place while a window covers the middle of the screen,
/// so that it hides neither the window's buttons nor, when no window is up, the controls around the field.
/// While a window is up its children stack in a band of the screen's full height that covers the least of the
/// controls and titles below it; the placement given comes first among bands that cover as little. Where no band
/// holds them all without covering anything, the children shown longest give way (they are switched off) until
/// one does, or until only the newest is left. A panel that moves whole keeps its own horizontal place and height,
/// and nothing of it gives way.
class ClearOfWindows : public Component {
public:
    Placement overWindows;                        ///< Where the object's rectangle goes while a window is up.
    std::optional<Placement> overWindowsUpright;  ///< The same on an upright screen.
    List<std::string> avoids;                     ///< Names of what it must not hide besides controls, such as titles.
    bool movesWhole = false;                      ///< A panel, not a column of notices that stack.
    /// Names of what it must not lie across, such as a window's frame: it keeps within their top and bottom
    /// edges or clear of them, and touches neither.
    List<std::string> edges;

    void describe(Fields& fields) override;
    void lateUpdate() override;

    /// Something that a band should not hide, and how much hiding it costs for each unit of its area.
    struct Obstacle {
        Box box;
        float weight;
        bool givesWay = true;  ///< Notices give way where they would hide it (a control or a title, not mere words).
    };

private:
    struct Band {
        float top;  ///< From the screen's top, as the placements count it.
        float cost;
        bool hidesWhatMatters;  ///< Some of what it hides makes notices give way.
    };

    /// The band of this size, centred at `centreX`, that hides least.
    Band clearest(float preferredTop, float centreX, Vec2 size, const List<Obstacle>& covered) const;
    List<Obstacle> obstacles() const;
    /// With no window in the middle, one at the side (the chat) may still lie where the notices stand: they move
    /// along their row into the widest stretch that the windows and the controls there leave, narrowed to fit it.
    void keepBesideWindows();
    /// Keeps `arrivals_` in the order in which the children were shown.
    void noteArrivals();
    float bandHeight() const;

    std::optional<std::pair<Placement, std::optional<Placement>>> own_;  ///< The rectangle's own placements.
    bool isOver_ = false;
    List<int> arrivals_;       ///< Indices of the children shown, the one shown longest first.
    List<Obstacle> lastSeen_;  ///< What lay under it in the last frame: a window is still opening while that moves.
};

}  // namespace hw
