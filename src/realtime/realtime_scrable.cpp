#include "realtime/realtime_scrable.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {

HW_COMPONENT(RealtimeScrable);

void RealtimeScrable::Start_Session(int peer) {
    CombatController::Start_Session(peer);
    // The ground collects the others' heroes but places none of them.
    hub().toast("Scramble.Alone");
}

void RealtimeScrable::onHeroesFetched() {
    realtimeArena->AskMatchingStart->setActive(false);
}

}  // namespace hw
