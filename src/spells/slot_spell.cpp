/*
 * Gives the slot spells their common set-up, placement and timed hiding. `SettingSkill` binds the
 * row and then works out the spell's value from the saved level, and `SkillLevelUp` works it out
 * again. The other methods are tools for the derived spells' casts.
 */
#include "spells/slot_spell.hpp"

#include "heroes/hero_rules.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

void SlotSpell::describe(Fields& fields) {
    AbstractSpell::describe(fields);
    HW_FIELDS(AudioClip, LayparticleSystem, EnemylayerMask);
}

void SlotSpell::SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) {
    bindRow(Spell, number, Me, Im_Enemy);
    SkillActionTimes = Spell.SkillActionTimes;
    takeSavedValue();
    if (Im_Enemy && LayparticleSystem) LayparticleSystem->collisionMask = EnemylayerMask;
}

void SlotSpell::SkillLevelUp(int Level) {
    Levels = Level;
    takeSavedValue();
}

void SlotSpell::takeSavedValue() {
    // With a base of 0.5, a step of 0.1 and a saved level of 3, the value is 0.8.
    getSpell.DamageIncreasNum = StandardDamage + DamageIncres * static_cast<float>(savedLevel());
}

void SlotSpell::show() {
    replay(object());
}

void SlotSpell::leaveAhead(Vec3 offset) {
    // Detached before it is placed, so that later moves of the caster do not carry it along.
    object().setParent(nullptr);
    object().setRotation(caster().rotation());
    object().setPosition(caster().position() + caster().rotation() * offset);
}

void SlotSpell::moveOver(Vec3 point) {
    object().setPosition(withY(point, position().y));
}

bool SlotSpell::isInFront(Vec3 point) const {
    // A little under 0.5, so that a point at exactly 60 degrees still counts despite rounding.
    constexpr float kJustBelowCosine60 = 0.49999997f;
    return dot(caster().forward(), normalized(point - caster().position())) > kJustBelowCosine60;
}

Routine SlotSpell::Disable(float DisableTime) {
    constexpr float kTick = 0.01f;
    for (float time = kTick; time < DisableTime; time += kTick) co_await seconds(kTick);
    object().setActive(false);
}

}  // namespace hw
