#pragma once

#include "platform/scene/object.hpp"
#include "platform/scene/record.hpp"

namespace hw {

/// The map templates of the duel, the auto arena and the defence arena.
struct PVPMAP {
    Ref<Object> ARENA, ARENA_AUTO, ARENA_DEFENCE;
    HW_RECORD(PVPMAP, ARENA, ARENA_AUTO, ARENA_DEFENCE);
};

}  // namespace hw
