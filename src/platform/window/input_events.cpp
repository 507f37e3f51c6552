/*
 * Translates SDL events into InputEvents and pushes them to the Input. Mouse and finger positions
 * are turned into points of the picture, and presses on the bars beside it are dropped. Keys
 * travel by name and typed text on its own, so one keystroke can give both. The fingers held are
 * remembered between events by a system of the world.
 */
#include "platform/window/input_events.hpp"

#include <SDL.h>

#include "platform/input/input.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {
namespace {

using Kind = InputEvent::Kind;

/// A point of the window, given from its top left, in the picture; the bars beside it are not the game's.
Vec2 inPicture(Vec2 fromTopLeft, Vec2 windowSize) {
    return screen().toPicture({fromTopLeft.x, windowSize.y - fromTopLeft.y});
}

void forwardKey(const SDL_KeyboardEvent& event, Input& input) {
    const SDL_Scancode code = event.keysym.scancode;
    const bool down = event.type == SDL_KEYDOWN;
    // The letter is matched by the layout's symbol, while the names below go by the key's
    // position. Pasted text arrives as if typed, and this press sends no KeyDown.
    if (down && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL) && input.isTyping) {
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        if (pasted) input.push({.kind = Kind::Text, .text = pasted.get()});
        return;
    }
    const char* name = code == SDL_SCANCODE_KP_ENTER  ? "Return"
                       : code == SDL_SCANCODE_AC_BACK ? "Escape"
                                                      : SDL_GetScancodeName(code);
    input.push({.kind = down ? Kind::KeyDown : Kind::KeyUp, .text = name});
}

void forwardButton(const SDL_MouseButtonEvent& event, Vec2 windowSize, Input& input) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button == SDL_BUTTON_LEFT) {
        const Vec2 point = inPicture({event.x, event.y}, windowSize);
        // Only the press is held back: a release outside the picture must still get through, or
        // the button would seem held.
        if (down && !screen().shows(point)) return;
        input.push({down ? Kind::Press : Kind::Release, kMouse, point});
    } else if (event.button == SDL_BUTTON_RIGHT) {
        input.push({.kind = down ? Kind::KeyDown : Kind::KeyUp, .text = "MouseRight"});
    }
}

/// A finger takes the lowest pointer id that is free when it comes down.
class Fingers : public System {
public:
    void forward(const SDL_TouchFingerEvent& event, Vec2 windowSize, Input& input) {
        if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
        // Fingers come as shares of the window: 0.5 and 0.25 of 1280 by 720 give 640 and 180 from
        // the top, so 540 from the bottom.
        const Vec2 point = inPicture(Vec2(event.x, event.y) * windowSize, windowSize);
        auto slot = std::ranges::find(slots_, event.fingerId);
        if (slot == slots_.end() && event.type == SDL_FINGERDOWN && !screen().shows(point)) return;
        // If fingers 0 and 1 are down and 0 lifts, the next finger to land becomes 0 again while
        // the other stays 1.
        if (slot == slots_.end() && event.type == SDL_FINGERDOWN)
            slot = std::ranges::find(slots_, std::optional<SDL_FingerID>());
        // Passes over an eleventh finger, and the moves and lifts of fingers that were never given
        // a slot.
        if (slot == slots_.end()) return;

        const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Press
                          : event.type == SDL_FINGERUP ? Kind::Release
                                                       : Kind::Move;
        *slot = kind == Kind::Release ? std::nullopt : std::optional(event.fingerId);
        input.push({kind, static_cast<int>(slot - slots_.begin()), point});
    }

private:
    std::array<std::optional<SDL_FingerID>, 10> slots_;
};

}  // namespace

void forwardInput(const SDL_Event& event, Vec2 windowSize, Input& input) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return input.push({Kind::Move, kMouse, inPicture({event.motion.x, event.motion.y}, windowSize)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return forwardButton(event.button, windowSize, input);
        // The point carries the amount scrolled here, not a place.
        case SDL_MOUSEWHEEL: return input.push({Kind::Wheel, kMouse, {event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return world().system<Fingers>().forward(event.tfinger, windowSize, input);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return forwardKey(event.key, input);
        case SDL_TEXTINPUT: return input.push({.kind = Kind::Text, .text = event.text.text});
        case SDL_TEXTEDITING: return input.push({.kind = Kind::Composition, .text = event.edit.text});
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.push({.kind = Kind::Leave});
            // Keys let go while another window has the focus send no event here, so they are
            // released now.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releaseAll();
    }
}

}  // namespace hw
