/*
 * Runs a Renderer on a context of its own, made current again before each use because another one
 * may have taken its place.
 */
#include "platform/render/offscreen.hpp"

#include "platform/render/renderer.hpp"

namespace hw {

Offscreen::Offscreen() : renderer_(std::make_unique<Renderer>()) {}

// The renderer is destroyed before the context, as it is declared after it, and its GL objects
// need that context current to be freed.
Offscreen::~Offscreen() {
    context_.makeCurrent();
}

DrawStatistics Offscreen::draw() {
    context_.makeCurrent();
    const DrawStatistics statistics = renderer_->draw();
    glFinish();
    return statistics;
}

Picture Offscreen::take() {
    draw();
    return renderer_->read();
}

}  // namespace hw
