#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"

namespace hw {

/// A corner of a face, in the space of the model at rest.
struct Vertex {
    Vec3 position{};
    Vec2 uv{};
};

/// A flat triangle that moves with one bone. cross(b - a, c - a) points along its normal.
struct Face {
    std::uint16_t corners[3]{};
    std::uint8_t bone = 0;
    bool glows = false;     ///< Shown at full brightness whatever the light.
    bool textured = false;  ///< Its colour multiplies the model's texture.
    Vec3 normal{};
    Vec3 color{1};
};

/// The triangles of a model. Faces share vertices only within one rigid part, and both vertices and
/// faces are sorted by bone, so each bone moves one run of each.
struct Mesh {
    /// The vertices and faces that one bone moves.
    struct Run {
        int bone = 0;
        int firstVertex = 0, vertexCount = 0;
        int firstFace = 0, faceCount = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<Face> faces;
    std::vector<Run> runs;
    Vec3 lower{}, upper{};  ///< Bounds at rest.
    bool textured = false;  ///< Whether any face is.

    Vec3 centre() const { return (lower + upper) * 0.5f; }
    float radius() const { return glm::length(upper - lower) * 0.5f; }
};

}  // namespace hw
