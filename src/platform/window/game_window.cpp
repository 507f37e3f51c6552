/*
 * Opens the SDL window and drives the world in step with the clock. Each turn of the loop reads
 * events, asks the pacer how many frames are due, steps the world that often and then shows one
 * picture. When no frame is due it sleeps and reads events again. The window's shape and the text
 * input follow what the frames left in the screen and the input, so both are updated after the
 * steps and before drawing.
 */
#include "platform/window/game_window.hpp"

#include <SDL.h>

#include "platform/input/input.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/time.hpp"
#include "platform/visuals/frame_rate_manager.hpp"
#include "platform/window/frame_pacer.hpp"
#include "platform/window/input_events.hpp"

namespace hw {
namespace {

constexpr glm::ivec2 kLandscapeSize{1280, 720};
constexpr int kLeastSide = 320;
/// Leaves room on the desktop for the title bar.
constexpr float kShareOfDisplay = 0.94f;

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}

/// Gives the window that shape, as large as asked for or as fits on its display.
void reshape(SDL_Window* window, Vec2 size) {
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect room;
    if (SDL_GetDisplayUsableBounds(display, &room) == 0 && (size.x > room.w || size.y > room.h)) {
        // A window of 1280 by 720 with 1280 by 680 free shrinks by 0.944 times 0.94, to about 1136
        // by 639.
        size *= std::min(room.w / size.x, room.h / size.y) * kShareOfDisplay;
    }
    SDL_RestoreWindow(window);
    SDL_SetWindowSize(window, toInt(size.x), toInt(size.y));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

}  // namespace

GameWindow::GameWindow(const std::string& title)
    : context_(title, kLandscapeSize), renderer_(std::make_unique<Renderer>()) {
    // Otherwise SDL would also report touches as mouse events, and a finger would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetWindowMinimumSize(context_.window(), kLeastSide, kLeastSide);
    reshape(context_.window(), kLandscapeSize);
    SDL_GL_SetSwapInterval(1);
    stopTyping();
}

// Defined here because the header only declares Renderer, and unique_ptr needs the whole class to
// delete it.
GameWindow::~GameWindow() = default;

void GameWindow::run(const std::function<void()>& afterFrames) {
    FramePacer pacer(secondsNow());
    while (!world().quitting()) {
        pumpEvents();
        const int frames = pacer.framesDue(secondsNow(), 1.0 / Time::frameRate());
        if (frames == 0) {
            // At least one millisecond: the time may have run out since framesDue, and SDL_Delay
            // takes no negative numbers.
            SDL_Delay(std::max(toInt(pacer.secondsToNextFrame(secondsNow()) * 1000), 1));
            continue;
        }
        for (int frame = 0; frame < frames && !world().quitting(); ++frame) world().step();
        afterFrames();
        followOrientation();
        followTyping();
        show();
    }
}

void GameWindow::pumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) world().quit();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world().setFocus(true);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world().setFocus(false);
        forwardInput(event, size_, input());
    }
    SDL_GL_GetDrawableSize(context_.window(), &size_.x, &size_.y);
    screen().fitWindow(size_.x, size_.y);
}

void GameWindow::followOrientation() {
    // Stores the new orientation and goes on only when it differs from the old, so a size the
    // player chose stays until then.
    if (std::exchange(orientation_, screen().orientation()) == screen().orientation()) return;
    const Vec2 size = kLandscapeSize;
    reshape(context_.window(), orientation_ == Orientation::Portrait ? Vec2(size.y, size.x) : size);
}

void GameWindow::followTyping() {
    if (!input().isTyping) {
        if (std::exchange(typing_, false)) stopTyping();
        return;
    }
    const Vec2 caret = input().caret + screen().corner();
    // SDL counts down from the top, while the caret counts up from the bottom.
    SDL_Rect place{toInt(caret.x), toInt(size_.y - caret.y), 1, 1};
    SDL_SetTextInputRect(&place);
    if (!std::exchange(typing_, true)) SDL_StartTextInput();
}

void GameWindow::stopTyping() {
    SDL_StopTextInput();
    // The input method and the screen's keyboard rest, but the letters of plain keys still come as text: a field
    // clicked in this frame gets the focus only after the keys that followed the click have been read, and those
    // would otherwise come without their letters.
    SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
}

void GameWindow::show() {
    if (SDL_GetWindowFlags(context_.window()) & SDL_WINDOW_MINIMIZED) return;
    const double start = secondsNow();
    renderer_->draw();
    renderer_->present(screen().corner());
    // Waits for the graphics card, so that the time reported covers the drawing itself; the swap
    // comes after it, as it may wait for the display.
    glFinish();
    world().system<FrameRateManager>().reportPicture(static_cast<float>(secondsNow() - start));
    SDL_GL_SwapWindow(context_.window());
}

}  // namespace hw
