#pragma once

#include <functional>
#include <memory>

#include "platform/render/gl_context.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {

class Renderer;

/// The window that the player sees, and the main loop. Opening it throws `std::runtime_error`, with a line fit
/// to show the player, when there is no display or no usable OpenGL.
class GameWindow {
public:
    explicit GameWindow(const std::string& title);
    ~GameWindow();

    /// Runs and shows the world that exists until it quits or the window is closed.
    void run(const std::function<void()>& afterFrames);

private:
    void pumpEvents();
    void followOrientation();
    void followTyping();
    void stopTyping();
    void show();

    GlContext context_;
    std::unique_ptr<Renderer> renderer_;
    Orientation orientation_ = Orientation::Landscape;
    bool typing_ = false;  ///< The input method is engaged.
    glm::ivec2 size_{0};
};

}  // namespace hw
