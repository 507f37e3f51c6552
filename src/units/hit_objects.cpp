/*
 * Turns contact with an attack effect into hits on a victim. A particle's emitter is searched for
 * a component that names the owner, whose damage is then rolled and passed to NormalHit(). Hero
 * effects can also travel by themselves and strike whatever is near at intervals, without any
 * particle.
 */
#include "units/hit_objects.hpp"

#include "arena/simul_arena.hpp"
#include "core/gamemanger.hpp"
#include "defence/unit_spell_action.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "spells/abstract_spell.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr float kTravelSeconds = 0.75f;
constexpr float kTravelSpeed = 20;
constexpr float kStrikeInterval = 0.2f;
constexpr float kStrikeRadius = 2.5f;
constexpr int kVictimsPerStrike = 2;

// The lifesteal roll comes before the hit, because NormalHit() returns the damage only when told
// to and 0 otherwise. Even with `feedsLifesteal` off the roll is made, but nothing is healed.
void takeHeroHit(AllUniOBJ& victim, Object& victimObject, const HerosOpen& attack, const ParticleRules& rules) {
    PlayerInfo& hero = *Gamemanger::gamemanger->playerInfo;
    if (rules.feedsCombo) {
        hero.ComboStackPlus();
        hero.AreaAttack(victimObject);
    }
    const bool steals = dice().value() < hero.playerDetail.VampireRate;
    const float dealt = victim.NormalHit(attack.PlayerDamage(), steals);
    if (steals && rules.feedsLifesteal) hero.Vamp_(dealt);
}

}  // namespace

HW_COMPONENT(HerosOpen);
HW_COMPONENT(Defence_OpenAttackOBJ);

void HerosOpen::describe(Fields& fields) {
    HW_FIELDS(Player, OtehrPlay, death, Damage, FrontMove);
}

void HerosOpen::onEnable() {
    // `Player` wins when both owners are set, here as in the damage roll.
    const Ref<Object> owner = Player ? Ref<Object>(Player->object()) : OtehrPlay;
    if (!FrontMove || !owner) return;
    // Detaching from the owner leaves the effect in the owner's scene, at its feet and facing its way.
    object().setParent(owner);
    object().setLocalPosition({0, -0.5f, 0});
    object().setLocalEulerAngles({-90, 0, 180});
    object().setParent(nullptr);
    runBound(Move(owner->forward()));
}

// With neither owner the result is a default DamageInfo.
DamageInfo HerosOpen::PlayerDamage() const {
    if (Player) return Player->PgetDamage(SpellProperty::NONE, death, Damage);
    const Ref<SimulArena> opponent = OtehrPlay ? OtehrPlay->get<SimulArena>() : nullptr;
    return opponent ? opponent->getDamage(SpellProperty::NONE, death, Damage) : DamageInfo();
}

Routine HerosOpen::Move(Vec3 direction) {
    // Set once for the whole flight: at a steady 60 frames a second it is a third of a unit, or
    // about 15 units in 0.75 s.
    const Vec3 step = direction * (Time::deltaTime() * kTravelSpeed);
    bool hasStruck = false;
    for (float elapsed = 0, tick = 0; elapsed < kTravelSeconds; co_await nextFrame()) {
        elapsed += Time::deltaTime();
        tick += Time::deltaTime();
        // At ordinary frame rates this gives three strikes, after roughly 0.2, 0.4 and 0.6 s.
        if (tick > kStrikeInterval) {
            tick = 0;
            // Combo and splash are fed until the first strike that finds someone, so one flight
            // counts once however many it hits. `|=` still makes the call when the flag is already
            // true.
            hasStruck |= strikeAround(!hasStruck);
        }
        transform().setPosition(position() + step);
    }
    object().setActive(false);
}

bool HerosOpen::strikeAround(bool feedsCombo) {
    const Ref<SimulArena> opponent = !Player && OtehrPlay ? OtehrPlay->get<SimulArena>() : nullptr;
    if (!Player && !opponent) return false;
    // The local hero's effect looks for enemies, the arena opponent's for the player's side.
    const Colliders found = Physics::overlapSphere(position(), kStrikeRadius, Player ? kEnemySide : kPlayerSide);
    if (found.empty()) return false;
    // The opponent gains combo only; the splash belongs to the local hero.
    if (feedsCombo && opponent) ++opponent->ComboStack;
    if (feedsCombo && Player) {
        Player->ComboStackPlus();
        Player->AreaAttack(transform());
    }
    // Damage is rolled separately for each victim.
    forFirst(found, kVictimsPerStrike, [this](AllUniOBJ& victim) { victim.NormalHit(PlayerDamage(), false); });
    return true;
}

void Defence_OpenAttackOBJ::describe(Fields& fields) {
    HW_FIELDS(DamageValue, defenceUnit, Double, Lookat);
}

void Defence_OpenAttackOBJ::init(Ref<DefenceUnit> owner, bool strikesTwice) {
    defenceUnit = owner;
    Double = strikesTwice;
}

// Needs a `defenceUnit`; strike() checks for one before calling.
DamageInfo Defence_OpenAttackOBJ::getDmage() const {
    return defenceUnit->rollHit(DeathKind::Normal, DamageValue);
}
Ref<Transform> Defence_OpenAttackOBJ::getTransform() const {
    return defenceUnit->transform();
}

void Defence_OpenAttackOBJ::strike(AllUniOBJ& victim, int doubleChance) const {
    if (!defenceUnit) return;
    victim.NormalHit(getDmage(), false);
    // The second hit has its own damage roll. At the default chance of 40, a `Double` effect lands
    // 1.4 hits on average.
    if (getDouble() && dice().percent(doubleChance)) victim.NormalHit(getDmage(), false);
}

// The first component found decides, so an emitter with several deals only one kind of hit, and
// one with none does nothing. Only a hero's attack can steal life; the other branches pass false
// and ignore the result.
void takeParticleHit(AllUniOBJ& victim, Object& victimObject, const Object& emitter, const ParticleRules& rules) {
    if (const Ref<AbstractSpell> spell = emitter.get<AbstractSpell>()) {
        victim.NormalHit(spell->FixedATK(), false);
    } else if (const Ref<HerosOpen> heroAttack = emitter.get<HerosOpen>()) {
        takeHeroHit(victim, victimObject, *heroAttack, rules);
    } else if (const Ref<Defence_OpenAttackOBJ> unitAttack = emitter.get<Defence_OpenAttackOBJ>()) {
        unitAttack->strike(victim, rules.doubleChance);
    } else if (const Ref<UnitSpellAction> unitSpell = emitter.get<UnitSpellAction>();
               unitSpell && unitSpell->defenceunit) {
        // Reached only with an owner present, since the condition above also tests `defenceunit`.
        victim.NormalHit(unitSpell->defenceunit->rollHit(DeathKind::Normal, unitSpell->EffectValue), false);
    }
}

}  // namespace hw
