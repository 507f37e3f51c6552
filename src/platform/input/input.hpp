#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/scene/world.hpp"

namespace hw {

/// The mouse's pointer id; fingers count from 0.
inline constexpr int kMouse = -1;

/// The mouse (its left button) or a finger. Positions are screen pixels, y up, as cameras take them.
struct Pointer {
    int id = kMouse;
    Vec2 position{0};
    Vec2 delta{0};  ///< Since the last frame.
    bool held = false;
    bool pressed = false;  ///< In this frame; a quick tap is both pressed and released.
    bool released = false;
    bool left = false;  ///< The finger has lifted, or the mouse has left the window.
};

struct InputEvent {
    enum class Kind { Move, Press, Release, Leave, Wheel, KeyDown, KeyUp, Text, Composition };

    Kind kind;
    int pointer = kMouse;
    Vec2 position{0};  ///< For the wheel: its steps, up being positive.
    std::string text;  ///< A key's name, or what was typed.
};

/// Pointers and keys as they stand in this frame. Keys have their names on a US keyboard ("W", "Space",
/// "Return", "Escape"); a control ("attack", "spell1", "back") is the keys that the settings give it.
class Input : public System {
public:
    /// What the window reports takes effect at the start of the next frame. A held key may repeat KeyDown.
    void push(InputEvent event) { queue_.push_back(std::move(event)); }
    /// Lets go of every key and pointer, as when the window loses the focus.
    void releaseAll();
    void run(Phase phase) override;

    /// This frame's, in order.
    const std::vector<InputEvent>& events() const { return events_; }
    const std::vector<Pointer>& pointers() const { return pointers_; }
    /// The first pointer that is down or has just been released; otherwise the mouse, as last seen.
    const Pointer& primary() const;
    /// The fingers on the screen, in the order in which they came down.
    std::vector<Pointer> touches() const;
    float wheel() const { return wheel_; }

    /// True in the frame of a quick tap too.
    bool keyHeld(std::string_view key) const { return held_.contains(key) || keyPressed(key); }
    bool keyPressed(std::string_view key) const { return pressed_.contains(key); }
    /// The back key went down, and no window or text field took it.
    bool backPressed() const { return keyPressed("Escape"); }
    /// Hides this frame's press from the game, because the interface has used it.
    void consumeKey(const std::string& key) { pressed_.erase(key); }

    const std::vector<std::string>& keysOf(const std::string& control) const;
    /// False while the player is typing.
    bool controlHeld(const std::string& control) const;

    /// A text field has the keyboard: the window takes text, and shows the input method at `caret` (pixels).
    bool isTyping = false;
    Vec2 caret{0};

private:
    void apply(const InputEvent& event);
    Pointer& movePointer(const InputEvent& event);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> events_;
    std::vector<Pointer> pointers_;
    Pointer resting_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> pressed_;
    float wheel_ = 0;
};

inline Input& input() {
    return world().system<Input>();
}

}  // namespace hw
