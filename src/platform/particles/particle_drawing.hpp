#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"

namespace hw {

class World;

/// One particle, ready to draw: the corners are `center` ± `right` ± `up` in the world, seen from both sides.
/// Multiply the atlas by `color` and blend with (ONE, ONE_MINUS_SRC_ALPHA), testing depth but not writing it.
class ParticleSystem;

struct ParticleQuad {
    Vec3 center, right, up;
    Vec2 uvMin, uvMax;  ///< At the corners (-right, -up) and (+right, +up).
    glm::vec4 color;    ///< Premultiplied; an alpha of 0 adds light.
    const ParticleSystem* system = nullptr;
};

/// The camera that particles turn to, in the world.
struct ParticleView {
    Vec3 position, right, up, forward;
};

/// Appends every particle to be seen, in drawing order. Purely visual particles are only worked out here.
void collectParticleQuads(World& world, const ParticleView& view, std::vector<ParticleQuad>& quads);

constexpr int kParticleAtlasSize = 512;

/// The sprites that quads refer to: premultiplied RGBA bytes, kParticleAtlasSize square, the row of v = 0 first.
std::vector<std::uint8_t> paintParticleAtlas();

}  // namespace hw
