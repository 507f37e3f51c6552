#pragma once

#include "platform/render/batch.hpp"

namespace hw {

class Land;

/// The side of a ground cell, which is two triangles until a path or a shore cuts it.
constexpr float kGroundCell = 2;

/// Adds the ground of the cells from `first` up to but excluding `last`, in the terrain's own space.
/// Neighbouring calls meet without a seam.
void addGround(const Land& land, glm::ivec2 first, glm::ivec2 last, Triangles& triangles);

}  // namespace hw
