/*
 * Gives four operations of `InfinityRoom` empty bodies that return at once.
 */
#include "arena/infinity_room.hpp"

namespace hw {

// TODO(#17)
void InfinityRoom::UnitDestory() {}
void InfinityRoom::infinitySetting() {}
void InfinityRoom::GoInfinity() {}

void InfinityRoom::LosePlayer() {}

}  // namespace hw
