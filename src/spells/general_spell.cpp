/*
 * Casts the general buffs, the heal and the armour totem, each as one routine under a single
 * handle. A cast first calls endEffect(), which stops the running routine and takes its gains
 * back, then shows the effect and starts the routine for its kind and owner. The routines call
 * endEffect() themselves when their time is up. For owners that deal no hits the effect only
 * shows, and the simulated opponent gets a working heal and totem but no other buff.
 */
#include "spells/general_spell.hpp"

#include "arena/simul_arena.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr float kHealSecondsPerQuality = 3;
constexpr float kLeastHealShare = 0.01f, kMostHealShare = 0.02f;
constexpr int kExtraHealChance = 50;
constexpr float kHealNumberHeight = 3;
constexpr float kTotemTick = 0.5f;

void setArmorFactor(const Object& ally, float factor) {
    if (const Ref<PlayerInfo> hero = ally.get<PlayerInfo>()) {
        // 0 is the safety after a revival, which ends by itself.
        if (hero->ARMORBUFF != 0) hero->ARMORBUFF = factor;
    } else if (const Ref<DefenceUnit> unit = ally.get<DefenceUnit>()) {
        unit->ARMORBUFF = factor;
    }
}

}  // namespace

HW_COMPONENT(GeneralSpell);

void GeneralSpell::describe(Fields& fields) {
    SlotSpell::describe(fields);
    HW_FIELDS(generalKind, Rage, parentNull, Direct, SecondAudioClip);
}

void GeneralSpell::SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) {
    SlotSpell::SettingSkill(Spell, number, Me, Im_Enemy);
    // Once detached, the object no longer follows the caster, so each cast moves it into place.
    if (parentNull) object().setParent(nullptr);
}

void GeneralSpell::SkillAction(Ref<Transform>) {
    if (generalKind > GeneralKind::TOTEMARMOR) return;
    const bool isTotem = generalKind == GeneralKind::TOTEMARMOR;
    playIfBound(AudioClip);
    // Must come before show(), because it switches the object off.
    endEffect();
    moveOver(caster().position() + (isTotem ? caster().forward() : Vec3(0)));
    show();

    const float duration = getSpell.Duration + quality();
    if (isTotem && dealsHits()) {
        handle = run(TOTEMARMOR(duration));
    } else if (generalKind == GeneralKind::HEALBUFF && dealsHits()) {
        // The heal gains 3 s for each step of quality, the others 1 s: a duration of 10 at quality
        // 2 makes 16 s against 12 s.
        handle = run(HEAL(getSpell.Duration + kHealSecondsPerQuality * quality()));
    } else {
        handle = run(player ? buff(duration) : Disable(duration));
    }
}

void GeneralSpell::DestroySpell() {
    // Runs while the owner and the allies can still be given back their values.
    endEffect();
    // endEffect() resets only the movement speed; the attack speed is reset here, when the spell
    // goes.
    if (player && generalKind == GeneralKind::SPEEDBUFF) player->ResetAttackSpeed();
    for (const Ref<Transform>& orb : Direct) destroy(orb);
    SlotSpell::DestroySpell();
}

/// Stops the running cast and takes back what it gave, so that casts never stack.
void GeneralSpell::endEffect() {
    SpellDestroy();
    restoreAllies();
    allies_.clear();
    object().setActive(false);
    if (!player) return;
    if (generalKind == GeneralKind::CIRITICALBUFF) player->ResetCritical();
    if (generalKind == GeneralKind::DAMAGEBUFF) player->ResetDamage();
    if (generalKind == GeneralKind::SPEEDBUFF) player->ResetMoveSpeed();
}

Routine GeneralSpell::buff(float DisableTime) {
    if (generalKind == GeneralKind::CIRITICALBUFF) {
        player->playerDetail.CriticalRate += strength();
    } else if (generalKind == GeneralKind::DAMAGEBUFF) {
        const auto damage = static_cast<float>(player->playerDetail.Damage);
        // A strength of 0.5 turns 100 damage into 150. The gain is not subtracted later:
        // endEffect() resets the value as a whole.
        player->playerDetail.Damage = toInt(damage + damage * strength());
    } else {
        player->agent->speed += player->agent->speed * strength();
    }
    co_await seconds(DisableTime);
    endEffect();
}

Routine GeneralSpell::HEAL(float DisableTime) {
    // A strength of 0.5 heals every 0.5 s, the first time at once. The strength must stay below 1,
    // or `time` would never advance to the end.
    const float period = 1 - strength();
    for (float time = period; time < DisableTime; time += period) {
        healOnce();
        // At quality 2, each tick heals either once or, half of the time, three times.
        if (QualityValue >= 1 && dice().percent(kExtraHealChance)) {
            for (int i = 0; i < QualityValue; ++i) healOnce();
        }
        co_await seconds(period);
    }
    endEffect();
}

void GeneralSpell::healOnce() {
    // Without `player` the simulated owner is used unchecked, so this may run only for an owner
    // that deals hits.
    const float most = player ? player->OriginalHP : simulatedOwner()->OriginalHP;
    int& health = (player ? player->playerDetail : simulatedOwner()->playerDetail).HPVALUE;
    const int amount = toInt(most * dice().range(kLeastHealShare, kMostHealShare));
    // The sum saturates before it is capped, so large health values cannot overflow. With 1000 as
    // the most, 995 plus 15 gives 1000, while the number shown is still 15.
    health = std::min(saturatedSum(health, amount), toInt(most));
    hub().DamageCanvas->Request_AllyHill(raised(caster().position(), kHealNumberHeight), amount);
}

Routine GeneralSpell::TOTEMARMOR(float DisableTime) {
    for (float time = kTotemTick; time < DisableTime; time += kTotemTick) {
        // Everyone is set back to 1 and those still near get the factor again, with no wait in
        // between. An ally that walks out therefore loses it by the next tick, at most about 0.5 s
        // later.
        restoreAllies();
        for (const Ref<Collider>& near :
             Physics::overlapSphere(position(), Rage, player ? Mask::kHeroSide : Mask::kEnemy)) {
            const Ref<Object> ally = near->object();
            if (std::ranges::find(allies_, ally) == allies_.end()) allies_.push_back(ally);
            // Strength 0.25 gives a factor of 0.75. It is set rather than multiplied, so repeated
            // ticks do not add up.
            setArmorFactor(*ally, 1 - strength());
        }
        co_await seconds(kTotemTick);
    }
    endEffect();
}

void GeneralSpell::restoreAllies() const {
    for (const Ref<Object>& ally : allies_) {
        // An ally may have been destroyed since it was listed, so its reference is tested first.
        if (ally) setArmorFactor(*ally, 1);
    }
}

}  // namespace hw
