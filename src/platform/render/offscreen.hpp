#pragma once

#include <memory>

#include "platform/render/gl_context.hpp"
#include "platform/render/picture.hpp"

namespace hw {

class Renderer;
struct DrawStatistics;

/// Draws the world that exists, as the window would, with no display.
class Offscreen {
public:
    Offscreen();
    ~Offscreen();

    /// Returns when the picture is finished.
    DrawStatistics draw();
    Picture take();

private:
    GlContext context_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace hw
