#pragma once

#include "platform/scene/world.hpp"
#include "platform/ui/painter.hpp"
#include "platform/ui/pointer_router.hpp"

namespace hw {

class Canvas;
class Hotkey;
class InputField;
class Rect;
class WidgetRoot;
class WorldAnchor;
struct InputEvent;

/// A world's widgets as a whole: it lays them out at the end of each frame, hands them the player's input
/// at the start of the next, and walks them for drawing.
class Interface : public System {
public:
    Interface();
    void run(Phase phase) override;

    /// The screen in units.
    Vec2 size() const;
    float pixelsPerUnit() const;
    bool isPortrait() const { return isPortrait_; }

    /// Whether a widget is under the pointer, so that the field should ignore it. Without an id, the primary one.
    bool isPointerOver() const;
    bool isPointerOver(int pointer) const;
    /// The topmost object that stops the pointer at a point, in units.
    Ref<Object> hitTest(Vec2 point);
    /// The middle of a widget, in units, if a finger could press it there: it is shown and nothing covers it.
    std::optional<Vec2> reachableCenter(Rect& rect);

    /// For code that needs sizes and positions before the frame ends.
    void layOut();
    void paint(Painter& painter);
    /// The canvases and anchors that are in sight, laid out, from back to front.
    List<Ref<WidgetRoot>> shownRoots();
    /// Where the canvases show what stops the pointer (controls, panels), as laid out last; backdrops that
    /// cover much of the screen are left out. Gathered at most once between two layouts.
    const List<Box>& controlBoxes();
    /// A rectangle that stops the pointer over this share of the screen is a window's shade, not a control.
    static constexpr float kBackdropShare = 0.5f;

    /// The game turned down what the player asked for, for a reason that it knew before asking anyone (too little
    /// gold, no item chosen). A control that looked ready and led to one is a fault, so the refusals are counted.
    void noteRefusal(std::string why);
    int refusalCount() const { return refusalCount_; }
    const std::string& lastRefusal() const { return lastRefusal_; }

private:
    friend class Hotkey;
    friend class InputField;
    friend class WidgetRoot;

    void handle(const InputEvent& event);
    void handlePointer(const InputEvent& event);
    void pressKey(const std::string& key);
    void releaseKey(const std::string& key);
    List<Ref<WidgetRoot>> anchorsInSight(bool onlyTappable);

    PointerRouter router_{*this};
    List<Ref<Canvas>> canvases_;
    List<Ref<WorldAnchor>> anchors_;
    List<Ref<Hotkey>> hotkeys_;
    Ref<InputField> focused_;
    std::map<std::string, int> keyPointers_;  ///< The pointer that each held key presses its widget with.
    List<int> coveredPointers_;               ///< Those that have been over a widget in this frame.
    int nextKeyPointer_ = -2;
    bool isPortrait_ = false;
    List<Box> controlBoxes_;
    bool hasControlBoxes_ = false;
    int refusalCount_ = 0;
    std::string lastRefusal_;
};

}  // namespace hw
