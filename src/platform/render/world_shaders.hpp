#pragma once

#include "platform/render/gl.hpp"
#include "platform/visuals/sky.hpp"
#include "platform/visuals/view.hpp"

namespace hw {

/// The programs that draw batches. Light and fog are worked out for each vertex, which leaves a software
/// rasteriser almost nothing to do for each pixel.
struct WorldShaders {
    WorldShaders();

    void setScene(const View& view, const Atmosphere& atmosphere) const;

    gl::Program lit;
    gl::Program litTextured;
    gl::Program shadow;  ///< Gives a factor to multiply by. A vertex's uv.x pulls it toward the camera.
    gl::Program plain;   ///< Unlit, for premultiplied colours.
    gl::Program plainTextured;
    gl::Program sky;  ///< Needs no vertex data: one triangle that covers the picture at the far plane.
};

/// The vertex shader of one triangle over the whole picture; gives `place`, from -1 to 1.
extern const char* const kCoverVertexShader;

}  // namespace hw
