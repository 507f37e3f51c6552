#pragma once

#include <span>
#include <vector>

#include "platform/models/mesh.hpp"

namespace hw {

class Definition;
class Rig;

/// Assembles the parts of a model's definition and of its bases (`layers`, the deepest first).
/// `joints` holds the rest position of each bone of `rig`, which may be null.
Mesh buildMesh(const std::vector<Definition>& layers, const Rig* rig, std::span<const Vec3> joints);

}  // namespace hw
