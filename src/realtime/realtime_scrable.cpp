#include "realtime/realtime_scrable.hpp"

#include "platform/scene/fields.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {

HW_COMPONENT(RealtimeScrable);

void RealtimeScrable::onHeroesFetched() {
    realtimeArena->AskMatchingStart->setActive(false);
}

}  // namespace hw
