#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/render/gl.hpp"

namespace hw {

/// Four values of 0 to 1, a byte each.
using Packed = std::uint32_t;

inline Packed pack(Vec4 value) {
    const glm::uvec4 bytes(glm::clamp(value, 0.f, 1.f) * 255.f + 0.5f);
    return bytes.r | bytes.g << 8 | bytes.b << 16 | bytes.a << 24;
}
inline Packed packSurface(Vec3 normal, bool glows) {
    return pack({normal * 0.5f + 0.5f, glows ? 1 : 0});
}
inline Vec3 rgb(Color color) {
    return {color.r, color.g, color.b};
}

/// A corner of a triangle in the world, for every shader that draws the world.
struct DrawVertex {
    Vec3 position;
    Packed color = 0;
    Packed surface = 0;  ///< The normal, and whether it glows.
    Packed rim = 0;      ///< The rim colour, and how much it shimmers.
    Vec2 uv{0};
};

using Triangles = std::vector<DrawVertex>;

inline void addQuad(Triangles& triangles, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                    const DrawVertex& d) {
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

/// What one picture cost.
struct DrawStatistics {
    int triangles = 0;
    int drawCalls = 0;
};

/// Triangles that are drawn with one call. Fill `triangles`, then `upload`, then `draw` any number of times.
class Batch {
public:
    Batch();

    void upload();
    void draw(DrawStatistics& statistics) const;
    /// Only the corners from `first`, `count` of them.
    void draw(DrawStatistics& statistics, std::size_t first, std::size_t count) const;

    std::size_t uploaded() const { return uploaded_; }

    Triangles triangles;  ///< Emptied by `upload`.

private:
    gl::VertexArray array_;
    std::size_t uploaded_ = 0;
};

}  // namespace hw
