/*
 * Holds what monsters' spells share: measuring the target, rolling damage through the owner and
 * choosing whom to hit.
 */
#include "raid/unit_spell_abstract.hpp"

#include "platform/scene/fields.hpp"
#include "units/defence_unit.hpp"

namespace hw {

void UnitStateWithSpell::aim(Vec3 from, const Ref<Transform>& target) {
    Target = target;
    // With no target, the infinite distance lies beyond any finite range.
    Distance = target ? squaredDistance(from, target->position()) : std::numeric_limits<float>::infinity();
}

void UnitSpellAbstract::describe(Fields& fields) {
    HW_FIELDS(Property, deathKind, DamageValue, RaturnceTime, SmartDistanc, Cooltime, MyState, FiexdZ, Range,
              CurrentTargets);
}

DamageInfo UnitSpellAbstract::getDamage() const {
    return Units ? Units->getDamage(Property, deathKind, DamageValue) : DamageInfo();
}

void UnitSpellAbstract::bindWithRange(Ref<DefenceUnit> owner) {
    // Only the first time: a range of 4 becomes 32, and a second pass would make that about 5793.
    if (!Units) SmartDistanc = std::pow(SmartDistanc, 2.5f);
    Units = owner;
}

int UnitSpellAbstract::foeMask() const {
    return Units->Enemys ? kPlayerSide : kEnemySide;
}

}  // namespace hw
