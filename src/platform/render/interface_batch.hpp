#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/gl.hpp"
#include "platform/ui/painter.hpp"

namespace hw {

/// Collects the interface's quads. They are clipped here, so only a change of texture costs a draw call.
class InterfaceBatch {
public:
    /// The side of a line on which things are kept.
    struct HalfPlane {
        Vec2 point;
        Vec2 inward;
    };

    InterfaceBatch();

    void clear();
    void setState(const PaintState& state);
    const PaintState& state() const { return state_; }
    /// Adds `box`, in the widget's own space, less what lies outside `cuts` and the state's clip.
    void add(const gl::Texture& texture, const Box& box, const Box& uv, Color color,
             std::span<const HalfPlane> cuts = {});
    /// Draws everything over the bound target, which is `size` units large. Returns the number of draw calls.
    int draw(Vec2 size);

private:
    struct Corner {
        Vec2 position;
        Vec2 uv;
    };
    struct Vertex {
        Corner corner;
        glm::u8vec4 color;
        glm::u8vec4 look;  ///< Half the brightness, and greyness.
    };
    struct Run {
        const gl::Texture* texture;
        size_t count;
    };

    void cut(const HalfPlane& plane);
    void clipToState(const Box& bounds);

    gl::Program program_;
    gl::VertexArray array_;
    PaintState state_;
    std::vector<Corner> polygon_;
    std::vector<Corner> kept_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace hw
