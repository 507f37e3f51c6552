/*
 * Binds a spell to its owner and gives the concrete spells their shared steps: rolling a hit,
 * finding foes, striking them and giving feedback. Binding sorts the owner into one of four
 * states; that state and `player` decide which side counts as foes and whether a search may find
 * anyone. A spell that was never bound has no `player` and finds nobody, so it only shows.
 */
#include "spells/abstract_spell.hpp"

#include <stdexcept>

#include "arena/simul_arena.hpp"
#include "core/gamemanger.hpp"
#include "heroes/warrior.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

// The ranged jobs' trait: after this many casts, the next hit carries the bonus.
constexpr int kCastsForBonus = 3;
constexpr float kCastBonus = 0.3f;

}  // namespace

void AbstractSpell::describe(Fields& fields) {
    HW_FIELDS(PostEffect, StandardDamage, PosImportSpell, QualityValue, DamageIncres, SkillActionTimes, howAnimation,
              spellProperty, kind);
}

void AbstractSpell::DestroySpell() {
    // Routines stop first, so that none goes on to use a destroyed effect. Overrides that own more
    // parts destroy those and then call this.
    stopAllRoutines();
    destroy(PostEffect);
    destroy(object());
}

// A friendly caster without PlayerInfo becomes ALLY; an enemy becomes ARENAAUTO if it has a
// SimulArena, otherwise ARENA. `player` is null for all three, and the other methods test it to
// tell the local hero apart.
void AbstractSpell::SettingState(Ref<Transform> Me, bool Im_Enemy) {
    player = Im_Enemy ? nullptr : Me->get<PlayerInfo>();
    if (player) {
        Cstate = StateCharacter::USER;
        return;
    }
    Others = Me->get<AllUniOBJ>();
    OthersTransform = Me;
    Cstate = !Im_Enemy               ? StateCharacter::ALLY
             : Me->has<SimulArena>() ? StateCharacter::ARENAAUTO
                                     : StateCharacter::ARENA;
}

void AbstractSpell::bindRow(const PlayerSpellInfo& row, int number, Ref<Transform> owner, bool isEnemy) {
    SettingState(owner, isEnemy);
    bound_ = true;
    Number = number;
    getSpell.Duration = row.RetentionTime;
    getSpell.Name = row.Name;
    MPCost = row.MPCost;
    DamageIncres = row.DamageinCreaseNum;
}

int AbstractSpell::savedLevel() const {
    // The lookup goes by name, so bindRow() must have filled that in.
    return hub().uIManager->spellSaves[hub().getPSpell()->GetNumber(getSpell.Name)].skillLevel;
}

void AbstractSpell::refuse(const std::string& operation) const {
    throw std::logic_error(operation + " is not implemented for " + object().name);
}

DamageInfo AbstractSpell::FixedATK() {
    // A local copy, so the cast bonus does not stay in the spell: a value of 0.2 with three casts
    // counted is rolled at 0.5, and the count returns to 0. Each call is a new roll, so in an area
    // hit the bonus goes to the first victim, not to all of them. A Warrior keeps its count and
    // gets no bonus here.
    float value = getSpell.DamageIncreasNum;
    if (!player) {
        DamageInfo hit = Others ? Others->getDamage(spellProperty, kind, value) : DamageInfo();
        hit.Who = OthersTransform;
        return hit;
    }
    if (player->CharacterCombo >= kCastsForBonus && !player->object().has<Warrior>()) {
        player->CharacterCombo = 0;
        value += kCastBonus;
    }
    return player->PgetDamage(spellProperty, kind, value);
}

Ref<Transform> AbstractSpell::getTransform() const {
    return player ? Ref<Transform>(player->transform()) : OthersTransform;
}

Ref<SimulArena> AbstractSpell::simulatedOwner() const {
    return Cstate == StateCharacter::ARENAAUTO && OthersTransform ? OthersTransform->get<SimulArena>() : nullptr;
}

LayerMask AbstractSpell::foeMask() const {
    // Both arena states belong to opponents, so their foes are on the hero's side.
    return Cstate == StateCharacter::ARENA || Cstate == StateCharacter::ARENAAUTO ? Mask::kHeroSide : Mask::kEnemy;
}

void AbstractSpell::playIfBound(const std::string& sound) const {
    if (bound_) hub().getSpellFX(sound);
}

void AbstractSpell::playForHero(const std::string& sound) const {
    if (player) hub().getSpellFX(sound);
}

void AbstractSpell::shakeForHero() const {
    if (player) hub().CameraShake();
}

Colliders AbstractSpell::foesWithin(Vec3 center, float radius) const {
    return dealsHits() ? Physics::overlapSphere(center, radius, foeMask()) : Colliders();
}

Colliders AbstractSpell::impactOn(Vec3 center, float radius) const {
    Colliders found = foesWithin(center, radius);
    if (!found.empty()) shakeForHero();
    return found;
}

void AbstractSpell::strikeFirst(const Colliders& found, int limit) {
    forFirst(found, limit, [this](AllUniOBJ& victim) { strike(victim); });
}

void AbstractSpell::knockFirst(const Colliders& found, int limit, float push) {
    forFirst(found, limit, [&](AllUniOBJ& victim) {
        strike(victim);
        victim.NuckBackMethod(push, position());
    });
}

void AbstractSpell::aimParticles(bool hurts, LayerMask obstacles) const {
    const Ref<ParticleSystem> particles = get<ParticleSystem>();
    if (!particles) return;
    particles->collisionMask = foeMask() | obstacles;
    // The mask includes the foes either way; without `hurts`, contacts with them just go
    // unreported.
    particles->reportsCollisions = hurts;
}

}  // namespace hw
