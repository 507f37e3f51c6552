// The hits that the hero deals and takes, and its heals.

#include "arena/simul_arena.hpp"
#include "core/show_damage.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "raid/unit_spell_abstract.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_arena.hpp"
#include "spells/abstract_spell.hpp"
#include "units/combat.hpp"
#include "units/hit_objects.hpp"

namespace hw {
namespace {

constexpr float kNumberHeight = 3;
// Scales lifesteal down: with Vampire at 0.5 and 200 damage dealt, the heal is 0.5 / 5 * 200 = 20.
constexpr float kLifestealDivisor = 5;
constexpr float kSplashRadius = 3;
constexpr int kSplashVictims = 4;
constexpr float kSplashCooldown = 1;
constexpr int kOpponentComboStacks = 6;

}  // namespace

Vec3 PlayerInfo::overhead() const {
    return raised(position(), kNumberHeight);
}

// Counts as full while OriginalHP is still zero, which also avoids a division by zero before the
// stats have been worked out.
float PlayerInfo::getHP() {
    return OriginalHP > 0 ? static_cast<float>(playerDetail.HPVALUE) / OriginalHP : 1;
}

// Dealing

DamageInfo PlayerInfo::getDamage(SpellProperty spellProperty, DeathKind kind, float Value) {
    DamageInfo hit = rollHeroHit(playerDetail);
    if (hit.Cri) hit.Damage += CRIDAMAGEBUFF;
    // The standing buff and the bonus of this attack are added together and not multiplied: 0.2
    // and 0.3 turn 100 into 150.
    hit.Damage += (DAMAGEBUFF + Value) * hit.Damage;
    hit.Who = transform();
    hit.GetD = kind;
    hit.property = spellProperty;
    hit.PropertyRate = spellProperty == SpellProperty::NONE ? 0 : getArmor(spellProperty).Damage;
    return hit;
}

void PlayerInfo::strikeWithLifesteal(AllUniOBJ& victim, const DamageInfo& hit) {
    // Rolled before the hit, because NormalHit needs to know whether anyone steals: it reports the
    // damage only then and otherwise returns 0.
    const bool steals = dice().value() < playerDetail.VampireRate;
    const float dealt = victim.NormalHit(hit, steals);
    if (steals) Vamp_(dealt);
}

void PlayerInfo::Vamp_(float Damage) {
    const int heal = std::max(0, toInt(playerDetail.Vampire / kLifestealDivisor * Damage));
    gainHealth(heal);
    // Shows the full heal, even when gainHealth has capped it at maximum health.
    damage->Request_Vamp(overhead(), heal);
}

void PlayerInfo::AreaAttack(Ref<Transform> pos) {
    if (dice().value() >= playerDetail.AreaRate || !AreaAble) return;
    // Closed before the splash and opened again by AreaRutien after a second, so splashes cannot
    // follow each other faster than that. Death stops that routine, which is why revive opens it
    // as well.
    AreaAble = false;
    splash(pos->position(), 0);
    AreaHandler = run(AreaRutien());
}

void PlayerInfo::splash(Vec3 center, float value) {
    damage->Request_AreaParticle(center);
    forEachInSphere(center, kSplashRadius, kEnemySide, kSplashVictims, [&](AllUniOBJ& victim) {
        // Damage is rolled anew for each victim, so one splash can be critical for some and not
        // for others. It never steals life.
        victim.NormalHit(getDamage(SpellProperty::NONE, DeathKind::Normal, value), false);
    });
}

Routine PlayerInfo::AreaRutien() {
    co_await seconds(kSplashCooldown);
    AreaAble = true;
}

// Taking

float PlayerInfo::NormalHit(const DamageInfo& hit, bool Vamp) {
    // Nothing below runs for a dead hero or a missed hit, so a miss sends no duel result and gives
    // the striker 0 to steal from.
    if (isDeath || evades()) return 0;
    const bool inDuel = isDuelHit(hit);
    float taken = damageThroughArmor(hit, playerDetail.Armor, playerDetail.playerAttributes[0].Armor);
    // Flexibility softens only hits from a realtime opponent: at 0.25, 200 becomes 150.
    if (inDuel) taken = std::trunc(taken - taken * playerDetail.flexibility);
    // ARMORBUFF multiplies the damage that is left after armour, so 0 makes the hero immune and 1
    // changes nothing. DeathCorutien uses the 0 after a revival.
    taken = std::max(0.f, std::trunc(taken * ARMORBUFF));
    loseHealth(toInt(taken));
    if (inDuel) Realtime->SendHitResult(taken, Vamp, HitPeer);
    return Vamp ? taken : 0;
}

bool PlayerInfo::evades() {
    const bool missed = dice().value() < playerDetail.Avoidance;
    if (missed) damage->Request_Miss(overhead());
    return missed;
}

bool PlayerInfo::isDuelHit(const DamageInfo& hit) const {
    return isOnline() && hit.Who && hit.Who->has<PVPEnemy>();
}

void PlayerInfo::loseHealth(int amount) {
    damage->request_AllyDamage(overhead(), amount);
    // Saturates, so that a huge hit cannot wrap round to positive health.
    playerDetail.HPVALUE = saturatedDifference(playerDetail.HPVALUE, amount);
    if (playerDetail.HPVALUE >= 0) return;
    playerDetail.HPVALUE = 0;
    ResetObject();
}

// An emitter is handled as the first kind that matches, in this order, so one that carries several
// of these components still strikes once.
void PlayerInfo::onParticleHit(Object& emitter) {
    if (const Ref<Defence_OpenAttackOBJ> unitAttack = emitter.get<Defence_OpenAttackOBJ>()) {
        unitAttack->strike(*this, ParticleRules().doubleChance);
    } else if (const Ref<HerosOpen> heroAttack = emitter.get<HerosOpen>()) {
        takeOpponentHit(*heroAttack);
    } else if (const Ref<AbstractSpell> spell = emitter.get<AbstractSpell>()) {
        NormalHit(spell->FixedATK(), false);
    } else if (const Ref<UnitSpellAbstract> unitSpell = emitter.get<UnitSpellAbstract>()) {
        NormalHit(unitSpell->getDamage(), false);
    }
}

void PlayerInfo::takeOpponentHit(const HerosOpen& attack) {
    // The shots of a realtime avatar only show.
    const Ref<SimulArena> opponent = attack.OtehrPlay ? attack.OtehrPlay->get<SimulArena>() : nullptr;
    if (!opponent) return;
    if (++opponent->ComboStack >= kOpponentComboStacks) opponent->ComboAble();
    opponent->AreaAttack(transform());
    // The opponent's own lifesteal rate decides, since the opponent is the one that heals. An
    // evaded hit leaves it 0 to steal.
    const bool steals = dice().value() < opponent->playerDetail.VampireRate;
    const float taken = NormalHit(attack.PlayerDamage(), steals);
    if (steals) opponent->Vamp_(taken);
}

void PlayerInfo::DotDam(SharedDot dot) {
    // With Merge::Newer the list settles what happens when a similar effect is already running.
    if (!isDeath) dotDamage.add(std::move(dot), DotList::Merge::Newer);
}

// Ticks go straight to the armour and health steps: they cannot be evaded, ignore flexibility and
// send no duel result. They still respect ARMORBUFF, so a freshly revived hero takes none of their
// damage.
void PlayerInfo::DotHit(const DamageInfo& tick) {
    const float taken = damageThroughArmor(tick, playerDetail.Armor, playerDetail.playerAttributes[0].Armor);
    loseHealth(std::max(0, toInt(taken * ARMORBUFF)));
}

// Healing

void PlayerInfo::getHeal(const HealInfo& heal) {
    gainHealth(toInt(heal.Damage));
    damage->Request_AllyHill(overhead(), toInt(heal.Damage));
}

void PlayerInfo::healShare(float share) {
    // A share of maximum health, not of what is left: 0.3 of 1000 heals 300 however hurt the hero
    // is.
    getHeal({.Damage = OriginalHP * share, .Who = transform()});
}

void PlayerInfo::gainHealth(int amount) {
    // The sum saturates before the cap is applied, so a very large heal ends at full health and
    // does not overflow.
    playerDetail.HPVALUE = std::min(saturatedSum(playerDetail.HPVALUE, amount), toInt(OriginalHP));
}

}  // namespace hw
