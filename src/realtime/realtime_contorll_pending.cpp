/*
 * Registers the hunt's controller with the component system, and describes its link to the arena
 * as a field, on which its sending through the relay depends.
 */
#include "realtime/realtime_contorll.hpp"

#include "platform/scene/fields.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {

HW_COMPONENT(RealtimeContorll);

void RealtimeContorll::describe(Fields& fields) {
    HW_FIELDS(realtimeArena);
}

// TODO(#15)
void RealtimeContorll::init() {}
void RealtimeContorll::SendUnitHp(int, int) {}
void RealtimeContorll::SendUnitTarget(int) {}
void RealtimeContorll::ReatlimeDisconnect() {}
void RealtimeContorll::SendMessage(const std::string&, const std::string&) {}

}  // namespace hw
