#pragma once

#include "platform/visuals/land.hpp"

namespace hw {

struct Mesh;

/// One model standing on the land.
struct SceneryPiece {
    const Mesh* mesh;
    Vec3 position;
    float yaw, scale;
    float brightness;
};

/// The plan's props, and all that it and its biome scatter. The same plan always gives the same scenery.
std::vector<SceneryPiece> placeScenery(const Land& land);

}  // namespace hw
