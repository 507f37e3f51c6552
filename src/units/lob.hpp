#pragma once

#include "platform/routines/routine.hpp"
#include "platform/scene/object.hpp"

namespace hw {

/// Throws a stone or a shell, tumbling, in a high arc that takes two seconds whatever the distance.
/// It ends up to a frame's flight short of `goal`.
Routine lob(Ref<Object> thrown, Vec3 goal);

}  // namespace hw
