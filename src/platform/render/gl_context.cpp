/*
 * Starts SDL's video subsystem and creates a window with an OpenGL ES 3 context, either visible or
 * hidden on the offscreen driver. Both constructors first choose and start the driver and then
 * share open. Every failure after the start runs close before it throws, because a constructor
 * that throws never reaches the destructor.
 */
#include "platform/render/gl_context.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <stdexcept>

namespace hw {
namespace {

/// SDL falls back on drivers that show nothing; that is only right when it was asked for.
bool fellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

}  // namespace

GlContext::GlContext(const std::string& title, glm::ivec2 size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("there is no display to open a window on ({})", SDL_GetError()));
    }
    if (fellBackToNoDisplay()) {
        close();
        throw std::runtime_error("there is no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
    open(title, size, SDL_WINDOW_RESIZABLE);
}

GlContext::GlContext() {
    // Override priority beats the SDL_VIDEODRIVER variable, which would win over a normal hint.
    // Hints for the driver and signals must be set before the subsystem starts.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Otherwise SDL would catch SIGINT and SIGTERM and turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("cannot draw off screen ({})", SDL_GetError()));
    }
    open("", {16, 16}, SDL_WINDOW_HIDDEN);
}

GlContext::~GlContext() {
    close();
}

void GlContext::open(const std::string& title, glm::ivec2 size, unsigned windowFlags) {
    // SDL reads these attributes when it creates the window and the context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // The world is drawn into framebuffers of our own.

    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | windowFlags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) return;
    // The message is saved before close, whose own SDL calls could replace it.
    const std::string reason = SDL_GetError();
    close();
    throw std::runtime_error(
        fmt::format("OpenGL ES 3 is not available; install libgles2, libegl-mesa0 and libgl1-mesa-dri ({})", reason));
}

void GlContext::close() {
    // The context goes before its window. Either may be null when open has failed halfway.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::makeCurrent() const {
    SDL_GL_MakeCurrent(window_, context_);
}

}  // namespace hw
