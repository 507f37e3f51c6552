/*
 * Gives these SimulArena methods empty bodies: a call changes neither its arguments nor the arena,
 * and getDamage answers with a value-initialised DamageInfo.
 */
#include "arena/simul_arena.hpp"

namespace hw {

DamageInfo SimulArena::getDamage(SpellProperty, DeathKind, float) {
    return {};
}  // TODO(#17)
void SimulArena::AreaAttack(Ref<Transform>) {}            // TODO(#17)
void SimulArena::Vamp_(float) {}                          // TODO(#17)
void SimulArena::WarriorVamp(float) {}                    // TODO(#17)
void SimulArena::WHEELWIND(float, SpellProperty, int) {}  // TODO(#17)
void SimulArena::SetItemEffect(ITEMSEST, int) {}          // TODO(#17)

}  // namespace hw
