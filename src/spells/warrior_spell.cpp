/*
 * Carries out the warrior's spells, with `SkillAction` choosing one by `wARRIRSPELLKIND`. The
 * ground strike, the slash line and the stunning burst share `slam` and then hit at once. The
 * blood slash and the rush go on in routines kept in `handle`, which destroy the spell at their
 * end. The chains pick their targets first and then hand one to each `ChainHand`.
 */
#include "spells/warrior_spell.hpp"

#include "arena/simul_arena.hpp"
#include "core/debug.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/warrior.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/arena_enemy.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_arena.hpp"
#include "spells/chain_hand.hpp"

namespace hw {

namespace {

/// How hard the ground strike pushes: the hero's own, and an opponent's, which strikes the local hero here.
constexpr float kHeroPush = 2.5f, kOpponentPush = 3;
// This and the stun time below serve both `reach` and the blows, which keeps the announced effect
// equal to the real one.
constexpr float kSlashSlowSeconds = 2;
constexpr float kBurstStunSeconds = 2.5f;

}  // namespace

HW_COMPONENT(WarriorSpell);

void WarriorSpell::describe(Fields& fields) {
    SlotSpell::describe(fields);
    HW_FIELDS(wARRIRSPELLKIND, Chains, Range);
}

void WarriorSpell::SkillAction(Ref<Transform>) {
    switch (wARRIRSPELLKIND) {
        case WARRIRSPELLKIND::JUMPBOTTOM: return groundStrike();
        case WARRIRSPELLKIND::JUMPSLASH: return slashLine();
        case WARRIRSPELLKIND::BLOODSLASH: return bloodSlash();
        case WARRIRSPELLKIND::BONEASWAKE: return stunBurst();
        case WARRIRSPELLKIND::ATTACKRUSH: return rush();
        case WARRIRSPELLKIND::CHAINSINK: return throwChains();
    }
}

CrowdControlReach WarriorSpell::reach() const {
    switch (wARRIRSPELLKIND) {
        // Announces the hero's push of 2.5, not the 3 that `groundStrike` uses for other casters.
        case WARRIRSPELLKIND::JUMPBOTTOM: return {.push = kHeroPush};
        case WARRIRSPELLKIND::JUMPSLASH: return {.slowSeconds = kSlashSlowSeconds};
        case WARRIRSPELLKIND::BONEASWAKE: return {.stunSeconds = kBurstStunSeconds};
        default: return {};
    }
}

/// A blow on the ground, which is felt and heard even if it meets nobody.
void WarriorSpell::slam(Vec3 offset) {
    leaveAhead(offset);
    show();
    shakeForHero();
    playForHero(AudioClip);
}

void WarriorSpell::groundStrike() {
    constexpr float kAhead = 2.5f;
    // `slam` has to come first: it moves the spell 2.5 ahead of the caster, and the search is
    // centred on the spell.
    slam({0, 0, kAhead});
    knockFirst(foesWithin(position(), Range), QualityValue + 5, player ? kHeroPush : kOpponentPush);
}

void WarriorSpell::slashLine() {
    constexpr float kRadius = 3;
    slam(Vec3(0));
    // The circles reach from 3 behind the caster to 13 ahead. Their centres are 5 apart with a
    // radius of 3, so neighbours overlap, and a foe 2.5 ahead is hit twice. Each circle has its
    // own limit of victims.
    for (const float ahead : {0.f, 5.f, 10.f}) {
        // A `Range` of 0.3 leaves the victims half their speed.
        forFirst(foesWithin(caster().position() + caster().forward() * ahead, kRadius), QualityValue + 3,
                 [this](AllUniOBJ& victim) { victim.SlowAttaCk(FixedATK(), Range + 0.2f, kSlashSlowSeconds); });
    }
}

void WarriorSpell::stunBurst() {
    constexpr float kNorthward = 2;  // the burst's centre does not follow the facing
    slam(Vec3(0));
    forFirst(foesWithin(position() + kForward * kNorthward, Range), kEveryone,
             [this](AllUniOBJ& victim) { victim.StunAttack(FixedATK(), kBurstStunSeconds); });
}

// The blood slash

void WarriorSpell::bloodSlash() {
    leaveAhead(Vec3(0));
    show();
    if (dealsHits()) handle = run(BLOODSL());
}

Routine WarriorSpell::BLOODSL() {
    constexpr int kTicks = 20;  // every second one strikes
    constexpr float kTickSeconds = 0.1f, kAhead = 2;
    // Ten strikes, 0.2 s apart, over about 2 s. The spell stays where it was left, but the facing
    // is read anew, so a caster who turns swings the strikes around that place.
    for (int tick = 1; tick <= kTicks; ++tick, co_await seconds(kTickSeconds)) {
        if (tick % 2 != 0) continue;
        const Colliders found = impactOn(position() + caster().forward() * kAhead, Range);
        if (!found.empty()) playForHero(AudioClip);
        forFirst(found, QualityValue + 3, [this](AllUniOBJ& victim) { drain(victim); });
    }
    SpellDestroy();
}

void WarriorSpell::drain(AllUniOBJ& victim) {
    constexpr int kDrainChance = 40;
    // In 40 of 100 cases the blow also heals. The life gained depends on what `NormalHit` returns,
    // the damage dealt, not on the attack's nominal strength.
    if (!dice().percent(kDrainChance)) return strike(victim);
    const float dealt = victim.NormalHit(FixedATK(), true);
    if (player) {
        player->get<Warrior>()->BloodVamp(dealt);
    } else {
        // Without a `player` the owner is taken to be a simulated opponent, so this may only run
        // for one of those two; `bloodSlash` starts the strikes only if `dealsHits()`.
        simulatedOwner()->WarriorVamp(dealt);
    }
}

// The rush

void WarriorSpell::rush() {
    // Hidden until the dash is over, when `ATTACKRUSH` shows it.
    PostEffect->setActive(false);
    show();
    handle = run(ATTACKRUSH());
}

/// Where the dash ends. The hero turns to its spell target, and stops there if that is near enough.
Vec3 WarriorSpell::aimRush() {
    // Quality 2 allows a dash of 14. A simulated opponent with a target ignores this limit and
    // goes all the way.
    const float reach = quality() * 2 + 10;
    if (const Ref<SimulArena> opponent = simulatedOwner(); opponent && opponent->CurrentTarget) {
        return opponent->CurrentTarget->position();
    }
    if (const Ref<Transform> target = player ? player->SpellTargetPos : nullptr) {
        // Turning comes before the distance check, so that a target out of reach still sets the
        // direction of the full dash below.
        player->TargetRotation(target);
        if (squaredDistance(caster().position(), target->position()) <= reach * reach) {
            return withY(target->position(), caster().position().y);
        }
    }
    return caster().position() + caster().forward() * reach;
}

Routine WarriorSpell::ATTACKRUSH() {
    constexpr float kDashEnd = 0.3f, kDashStep = 0.0155f, kStepSeconds = 0.01f;
    constexpr float kOpponentRadius = 3, kShownDashSeconds = 0.045f, kAfterSeconds = 1;
    if (dealsHits()) {
        const Vec3 destination = aimRush();
        // Each step covers a growing part of the distance that is left, because it starts from the
        // current position. The clock is advanced first, so the 20 steps run from 3.1 % to 62 % of
        // the remainder, and next to nothing is left at the end.
        for (float time = 0; time <= kDashEnd; co_await seconds(kStepSeconds)) {
            time += kDashStep;
            caster().setPosition(lerp(caster().position(), destination, 2 * time));
        }
        // Searched only after the dash, so the blow falls where the caster arrives. With quality 2
        // the hero's radius is 3.5.
        const Colliders found = impactOn(position(), player ? quality() + 1.5f : kOpponentRadius);
        if (!found.empty()) playForHero(AudioClip);
        strikeFirst(found, QualityValue + 2);
    } else {
        Debug::Log("AttackRush");
        co_await seconds(kShownDashSeconds);
    }
    PostEffect->setActive(true);
    co_await seconds(kAfterSeconds);
    SpellDestroy();
    object().setActive(false);
}

// The chains

void WarriorSpell::throwChains() {
    show();
    const List<Ref<Transform>> targets = chainTargets();
    if (targets.empty()) return;
    playForHero(AudioClip);
    replay(*PostEffect);
    for (int i = 0; i < targets.count(); ++i) {
        // The hero's victims take this hit on top of the chain's own.
        if (const Ref<AllUniOBJ> victim = targets[i]->get<AllUniOBJ>(); player && victim) strike(*victim);
        // The index is valid because `chainTargets` returns no more targets than there are chains.
        Chains[i]->InitChains(targets[i], static_cast<bool>(player), *this);
    }
    // Only a hero in a connected realtime match sends the targets.
    if (player && player->Realtime && player->Realtime->Connect) player->Realtime->SendTargetTrans(targets);
}

/// Those that a realtime opponent has announced, or else whoever is near; no more than there are chains.
List<Ref<Transform>> WarriorSpell::chainTargets() const {
    constexpr float kReach = 10;
    List<Ref<Transform>> targets;
    if (Cstate == StateCharacter::ARENA) {
        if (const Ref<ArenaEnemy> avatar = caster().get<ArenaEnemy>()) {
            targets = avatar->SpellTarget;
        } else if (const Ref<PVPEnemy> duellist = caster().get<PVPEnemy>()) {
            targets = duellist->MutlSpellTarget;
        }
        // Announced targets may be gone by now. They are removed before the check for an empty
        // list, so that a list of nothing but lost targets leads to the search nearby.
        std::erase_if(targets, [](const Ref<Transform>& target) { return !target; });
    }
    if (targets.empty()) {
        for (const Ref<Collider>& near : Physics::overlapSphere(position(), kReach, foeMask()))
            targets.push_back(near->object());
    }
    // Only ever shortens the list: five foes and three chains leave the first three.
    targets.resize(std::min(targets.size(), Chains.size()));
    return targets;
}

}  // namespace hw
