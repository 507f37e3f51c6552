#include "realtime/realtime_arena.hpp"

namespace hw {

// TODO(#15)
void RealtimeArena::UIPlayerReset() {}
void RealtimeArena::DisConnectReal() {}
void RealtimeArena::_Match(int) {}
void RealtimeArena::_MatchKingdom() {}
void RealtimeArena::_MatchScrable() {}
void RealtimeArena::SendFiveSecond() {}

}  // namespace hw
