#pragma once

#include <memory>

#include "platform/render/gl.hpp"

namespace hw {

class Camera;

/// Stretches the world's picture to the screen's size and applies the camera's effects on the way.
class CameraFilter {
public:
    CameraFilter();

    static bool hasEffects(const Camera& camera);
    /// `source` has one sample.
    void apply(const Camera& camera, const gl::Framebuffer& source, const gl::Framebuffer& target);
    /// Call for a picture that is not filtered, so that a later blur does not bring an old one back.
    void skip() { lingers_ = false; }

private:
    gl::Program stretch_, effects_;
    std::unique_ptr<gl::Framebuffer> history_;
    bool lingers_ = false;
};

}  // namespace hw
