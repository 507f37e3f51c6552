#pragma once

#include <glm/glm.hpp>
#include <string>

struct SDL_Window;

namespace hw {

/// An OpenGL ES 3 context with the SDL window that it belongs to. Making one throws `std::runtime_error`, with a
/// line fit to show the player, when there is no display or no usable OpenGL.
class GlContext {
public:
    /// Opens a resizable window.
    GlContext(const std::string& title, glm::ivec2 size);
    /// Needs no display, and draws only into framebuffers.
    GlContext();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void makeCurrent() const;
    SDL_Window* window() const { return window_; }

private:
    void open(const std::string& title, glm::ivec2 size, unsigned windowFlags);
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace hw
