/*
 * Casts one of six spells, chosen by kind. All but the charge begin with loose(), which plays the
 * sound, then places and shows the effect; four of them go on to search for foes and hit them. The
 * arrow rain makes no search here, and a charge is handed to a BOOM that runs by itself. Searches
 * come back empty for owners whose spells only show, so most casts need no check of the owner.
 */
#include "spells/archer_spell.hpp"

#include "platform/scene/fields.hpp"
#include "spells/boom.hpp"

namespace hw {

namespace {

constexpr float kShotStunSeconds = 2.5f;
constexpr float kPowerShotSlowSeconds = 2;
constexpr float kThunderPush = 1.5f;

}  // namespace

HW_COMPONENT(ArcherSpell);

void ArcherSpell::describe(Fields& fields) {
    SlotSpell::describe(fields);
    HW_FIELDS(aRCHERPELLKIND, Thunders, Range);
}

void ArcherSpell::SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) {
    SlotSpell::SettingSkill(Spell, number, Me, Im_Enemy);
    // Must follow the base call, because the foe mask depends on the owner's state.
    aimParticles(Cstate != StateCharacter::ALLY, Mask::kEnvironment);
}

void ArcherSpell::SkillAction(Ref<Transform>) {
    switch (aRCHERPELLKIND) {
        case ARCHERPELLKIND::ARROWRAIN: return loose({0, 8.2f, 2.735f});
        case ARCHERPELLKIND::FIREEARTH: return burningGround();
        case ARCHERPELLKIND::HOLDSHOT: return stunShot();
        case ARCHERPELLKIND::POWERSHOT: return powerShot();
        case ARCHERPELLKIND::THUNDERSHOOT: return thunderShot();
        case ARCHERPELLKIND::BOOM: return dropCharge();
    }
}

void ArcherSpell::DestroySpell() {
    // A charge that was laid is no longer a child of the spell's object and would outlive it.
    for (const Ref<Transform>& part : Thunders) destroy(part);
    SlotSpell::DestroySpell();
}

void ArcherSpell::loose(Vec3 offset) {
    playForHero(AudioClip);
    leaveAhead(offset);
    show();
}

void ArcherSpell::burningGround() {
    loose({0.2f, 0, 0});
    if (dealsHits()) restart(handle, EarthFire());
}

Routine ArcherSpell::EarthFire() {
    constexpr int kPulses = 10;
    constexpr float kPulseSeconds = 0.5f;
    for (int pulse = 0; pulse < kPulses; ++pulse) {
        // Each pulse searches anew, so foes can walk in or out. The first strikes at once, the
        // tenth at about 4.5 s, and the routine ends near 5 s.
        strikeFirst(foesWithin(PostEffect->position(), Range + 3), kEveryone);
        co_await seconds(kPulseSeconds);
    }
}

CrowdControlReach ArcherSpell::reach() const {
    switch (aRCHERPELLKIND) {
        // These are the same constants that the casts use, so the reported reach follows any
        // change to them.
        case ARCHERPELLKIND::HOLDSHOT: return {.stunSeconds = kShotStunSeconds};
        case ARCHERPELLKIND::POWERSHOT: return {.slowSeconds = kPowerShotSlowSeconds};
        case ARCHERPELLKIND::THUNDERSHOOT: return {.push = kThunderPush};
        default: return {};
    }
}

void ArcherSpell::stunShot() {
    loose({0, 0, 3});
    forFirst(impactOn(position(), Range), kEveryone, [this](AllUniOBJ& victim) {
        // The hero's stun carries a hit of its own, rolled before the strike's; the simulated
        // opponent's shot only strikes.
        if (player) victim.StunAttack(FixedATK(), kShotStunSeconds);
        strike(victim);
    });
}

void ArcherSpell::powerShot() {
    constexpr float kReach = 8;
    loose({0, 0, 0.5f});
    Colliders found = impactOn(caster().position(), kReach);
    // The search covers a full circle around the caster, so foes that are not in front are removed
    // here. The slow carries the hit, and no separate strike follows.
    std::erase_if(found, [this](const Ref<Collider>& foe) { return !isInFront(foe->position()); });
    forFirst(found, kEveryone,
             [this](AllUniOBJ& victim) { victim.SlowAttaCk(FixedATK(), Range + 0.3f, kPowerShotSlowSeconds); });
}

void ArcherSpell::thunderShot() {
    constexpr float kRadius = 3.75f;
    constexpr int kMostVictims = 3;
    loose({0, 0, 2.5f});
    // The limit of 3 holds for each point, so a foe within 3.75 of two points can be hit from
    // both.
    for (const Ref<Transform>& point : Thunders)
        knockFirst(impactOn(point->position(), kRadius), kMostVictims, kThunderPush);
}

void ArcherSpell::dropCharge() {
    const auto spare = std::ranges::find_if(Thunders, [](const Ref<Transform>& part) { return !part->activeSelf(); });
    // While every charge is still active, a cast lays nothing.
    if (spare == Thunders.end()) return;
    const Ref<BOOM> charge = (*spare)->get<BOOM>();
    // Detached, so that it stays where it was laid while the caster moves on.
    charge->object().setParent(nullptr);
    charge->object().setPosition(caster().position());
    if (player) {
        charge->INIT_BOOM(FixedATK(), QualityValue);
    } else if (dealsHits()) {
        charge->INIT_ARENABOOM(FixedATK(), QualityValue);
    } else {
        charge->INIT_AllYBOOM();
    }
}

}  // namespace hw
