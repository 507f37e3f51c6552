/*
 * Registers the component with its one field, BossGage, and gives the remaining methods empty
 * bodies, so calls to them have no effect. Several have full definitions in the senders and
 * connection sources; a program can link only one definition of each.
 */
#include "realtime/realtime_arena.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"

namespace hw {

HW_COMPONENT(RealtimeArena);

void RealtimeArena::describe(Fields& fields) {
    HW_FIELDS(BossGage);
}

// TODO(#15)
void RealtimeArena::UIPlayerReset() {}
void RealtimeArena::DisConnectReal() {}
void RealtimeArena::_Match(int) {}
void RealtimeArena::_MatchKingdom() {}
void RealtimeArena::_MatchScrable() {}
void RealtimeArena::SommonTarget(int, Ref<Transform>) {}  // TODO(#15)
void RealtimeArena::SendFiveSecond() {}
void RealtimeArena::BossSommmonPoint(int, int) {}

void RealtimeArena::SendSpellAnimation(int) {}
void RealtimeArena::PlayerSendRotation(Vec3, int) {}
void RealtimeArena::SendTargetSpell(Ref<Transform>, int) {}
void RealtimeArena::sendMyHP(float) {}
void RealtimeArena::SendHitResult(float, int, int) {}
void RealtimeArena::SendTargetTrans(const List<Ref<Transform>>&) {}  // TODO(#15)

}  // namespace hw
