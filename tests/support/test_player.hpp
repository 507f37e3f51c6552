#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/scene/object.hpp"
#include "platform/ui/geometry.hpp"

namespace hw {

using namespace std::chrono_literals;

/// What the player was told to do cannot be done. It ends the test, with the reason.
struct PlayerIsStuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Plays the world that exists as a person does: through the real input and hit test, so a hidden,
/// covered, disabled or off-screen widget gets it stuck. Every action runs a few frames.
///
/// A path is object names from the top down, and may skip levels; "[2]" is the third active child. Of several
/// matches, a shown one that skips the fewest levels is meant. Points are in the interface's units.
class TestPlayer {
public:
    using Seconds = std::chrono::duration<float>;

    /// A widget, by its path or by itself.
    class Target {
    public:
        Target(const char* path) : path_(path) {}
        Target(std::string path) : path_(std::move(path)) {}
        Target(Ref<Object> object) : object_(object) {}

    private:
        friend class TestPlayer;
        std::string path_;
        Ref<Object> object_;
    };

    virtual ~TestPlayer() = default;

    /// Shown or not; stuck if there is none.
    Ref<Object> find(const Target& target) const;
    /// Active, on the screen and not faded out; it may be covered, or scrolled away.
    bool isShown(const Target& target) const;
    /// Shown, enabled, and neither covered nor scrolled away.
    bool canClick(const Target& target) const;
    /// The text on the widget, or the first shown one below it, without its tags.
    std::string reads(const Target& target) const;
    /// Whether any shown text holds these words.
    bool sees(std::string_view words) const;
    /// Where on the screen the widget is drawn, in the interface's units; nothing while it is not shown.
    std::optional<Box> screenBox(const Target& target) const;
    /// Whether two shown widgets are drawn over one another.
    bool overlap(const Target& one, const Target& other) const;

    /// Scrolls to the widget and waits for it to stop moving first.
    void click(const Target& target);
    void clickAt(Vec2 point);
    /// Where the main camera sees this point of the world; stuck if the interface is in the way.
    void clickInWorld(Vec3 point);
    void hover(const Target& target);
    /// Keeps the mouse button down on the widget until `letGo`.
    void hold(const Target& target);
    void holdAt(Vec2 point);
    void moveTo(Vec2 point);
    void letGo();
    void drag(const Target& from, const Target& to);
    void dragBy(const Target& from, Vec2 offset);
    /// With the wheel.
    void scrollIntoView(const Target& target);

    /// Clicks the field, and types in place of what it held.
    void type(const Target& field, std::string text);
    /// A key ("Return", "Escape") or a control ("attack", "up").
    void press(const std::string& key);
    void holdKey(const std::string& key);
    void releaseKey(const std::string& key);

    void wait(Seconds duration);
    void waitUntil(const std::function<bool()>& condition, Seconds limit = 10s, std::string_view what = "a condition");
    void waitUntilShown(const Target& target, Seconds limit = 10s);
    void waitUntilHidden(const Target& target, Seconds limit = 10s);

    /// One line for each shown text that overflows, is an unknown term, shows a term's key or a number of four digits
    /// or more without its thousands separators, each unknown sprite, each control that reaches off the screen, and
    /// each click on a control that looked ready and was refused for a reason that the game knew beforehand.
    /// Empty when all is well.
    std::string flaws() const;
    /// Saves `<name>.png` in the folder that HEARTHWALL_SHOTS names, if it is set.
    void shot(const std::string& name);

protected:
    /// Runs one frame; a harness may do more, such as giving a server time.
    virtual void step();

private:
    Ref<Object> search(const Target& target) const;
    Vec2 reach(const Target& target);

    Vec2 mouse_{0};
    std::string refusedPresses_;
};

}  // namespace hw
