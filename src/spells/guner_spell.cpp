/*
 * Carries out the gunner's shots, with `gUNSPELLKIND` choosing the path in `SkillAction`. The two
 * volleys end with `fire`, since their particles do the rest; the laser and the blast call `fire`
 * too and then look for victims themselves. The screw shot runs a routine that strikes in pulses
 * and destroys the spell at its end. The turret is detached from the caster and handed to the
 * `D_TowerShoot` on the same object, which `DestroySpell` has to take down first.
 */
#include "spells/guner_spell.hpp"

#include "arena/simul_arena.hpp"
#include "heroes/player_info.hpp"
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/pvp_enemy.hpp"
#include "towers/d_tower_shoot.hpp"

namespace hw {

namespace {

// Shared by `reach` and `laserShot`, so that the announced slow matches the one dealt.
constexpr float kLaserSlowSeconds = 2;

}  // namespace

HW_COMPONENT(GunerSpell);

void GunerSpell::describe(Fields& fields) {
    SlotSpell::describe(fields);
    HW_FIELDS(gUNSPELLKIND, Range);
}

void GunerSpell::checkData() {
    // `SCREW` advances its clock by `Range`, so with 0 its loop would never end.
    if (gUNSPELLKIND == GUNSPELLKIND::SCREWBULLET && Range <= 0) throw DataError("a screw shot needs a Range above 0");
}

void GunerSpell::SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) {
    SlotSpell::SettingSkill(Spell, number, Me, Im_Enemy);
    aimParticles(Cstate != StateCharacter::ALLY);
}

void GunerSpell::SkillAction(Ref<Transform>) {
    switch (gUNSPELLKIND) {
        case GUNSPELLKIND::FASTBULLET:
        case GUNSPELLKIND::MULTIBULLET: return fire();
        case GUNSPELLKIND::LAGERBULLET: return laserShot();
        case GUNSPELLKIND::POWERBULLET: return powerShot();
        case GUNSPELLKIND::SCREWBULLET: return screwShot();
        case GUNSPELLKIND::GUNTOWER: return placeTurret();
    }
}

void GunerSpell::DestroySpell() {
    // A turret's shots have left its object, and it has an entry among the hero's summons.
    if (const Ref<D_TowerShoot> turret = get<D_TowerShoot>(); turret && isBound()) turret->DestroyObject();
    SlotSpell::DestroySpell();
}

void GunerSpell::fire() {
    // The hero turns before the effect starts. Other casters have no `player` and keep their
    // facing.
    if (player && player->CurrentTarget) player->TargetRotation(player->CurrentTarget);
    playIfBound(AudioClip);
    show();
}

CrowdControlReach GunerSpell::reach() const {
    if (gUNSPELLKIND == GUNSPELLKIND::LAGERBULLET) return {.slowSeconds = kLaserSlowSeconds};
    if (gUNSPELLKIND == GUNSPELLKIND::POWERBULLET) return {.push = blastPush()};
    return {};
}

void GunerSpell::laserShot() {
    fire();
    // Three spheres in a row along the caster's facing. With a `Range` of 2 their centres lie 2.5,
    // 5 and 7.5 ahead and their radius is 3.5, so they overlap and one victim can be hit by
    // several. The hero's limit of `QualityValue` victims holds for each sphere separately.
    for (const float sphere : {0.f, 1.f, 2.f}) {
        const Vec3 center = caster().position() + caster().forward() * (sphere * Range * 1.25f + 2.5f);
        forFirst(impactOn(center, Range + 1.5f), player ? QualityValue : kEveryone,
                 [this](AllUniOBJ& victim) { victim.SlowAttaCk(FixedATK(), Range * 0.1f + 0.3f, kLaserSlowSeconds); });
    }
}

void GunerSpell::powerShot() {
    constexpr float kReach = 8;
    constexpr int kBarrels = 2, kMostExamined = 5;
    fire();
    Colliders found;
    for (int barrel = 0; barrel < kBarrels; ++barrel) {
        // The hero's second barrel looks for victims afresh.
        if (barrel == 0 || player) found = impactOn(caster().position(), kReach);
        // The limit counts colliders before the checks below: if three of the first five are
        // behind the caster, at most two are struck. For casters other than the hero, both barrels
        // go through the same list.
        for (int i = 0; i < std::min(kMostExamined, found.count()); ++i) {
            const Ref<AllUniOBJ> victim = found[i]->get<AllUniOBJ>();
            if (!victim || !isInFront(found[i]->position())) continue;
            victim->NuckBackMethod(blastPush(), position());
            strike(*victim);
        }
    }
}

void GunerSpell::screwShot() {
    show();
    if (dealsHits()) handle = run(SCREW());
}

Routine GunerSpell::SCREW() {
    constexpr float kRadius = 3, kSeconds = 1;
    constexpr int kOpponentVictims = 3;
    // `Range` is both the step of the clock and the wait: at 0.25 there are four pulses, at 0,
    // 0.25, 0.5 and 0.75. Each is centred on where the caster stands by then.
    for (float time = 0; time < kSeconds; time += Range, co_await seconds(Range)) {
        const Colliders found = impactOn(caster().position(), kRadius);
        if (!found.empty()) playForHero(AudioClip);
        strikeFirst(found, player ? kEveryone : kOpponentVictims);
    }
    SpellDestroy();
}

void GunerSpell::placeTurret() {
    constexpr float kNorthward = 1.5f;  // whatever the caster's facing
    playIfBound(AudioClip);
    // Detached first, so that the turret stays put when the caster walks on.
    object().setParent(nullptr);
    object().setPosition(caster().position() + kForward * kNorthward);
    show();
    if (isBound()) startTurret();
}

void GunerSpell::startTurret() const {
    constexpr float kHeroShare = 0.7f, kOpponentShare = 0.35f;
    // Quality 2 gives a lifetime of 15. The hero's turret gets 0.7 of his damage plus the spell's
    // value, so a value of 0.3 passes on all of it; a simulated opponent's share is fixed, and the
    // other two kinds are given no damage here.
    const float lifetime = quality() * 2.5f + 10;
    D_TowerShoot& turret = *get<D_TowerShoot>();
    const auto shareOf = [](const OtherPlayerinfo& stats, float share) {
        return toInt(static_cast<float>(stats.Damage) * share);
    };
    switch (Cstate) {
        case StateCharacter::USER:
            return turret.GunSkill(shareOf(player->playerDetail, getSpell.DamageIncreasNum + kHeroShare), lifetime);
        case StateCharacter::ARENAAUTO:
            return turret.ArenaGunskill(shareOf(simulatedOwner()->playerDetail, kOpponentShare), lifetime);
        case StateCharacter::ALLY: return turret.AllyGunSkill(lifetime);
        case StateCharacter::ARENA: return turret.HandAran(lifetime, caster().get<PVPEnemy>());
    }
}

}  // namespace hw
