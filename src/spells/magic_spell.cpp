/*
 * Carries out the wizard's spells, each of which is placed in the world or shown on the caster and
 * then driven by a routine or a clip event. `SkillAction` plays the sound and picks the path;
 * `showAt` detaches the object, so that spells placed with it no longer move with the caster. The
 * cloud, the breath and the shadow burst strike from their routines, the ice spikes strike at
 * once, and the meteor waits for `METEOR_ATTACK`. The routines hide the object when they are done.
 */
#include "spells/magic_spell.hpp"

#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/arena_enemy.hpp"
#include "realtime/pvp_enemy.hpp"

namespace hw {
namespace {

constexpr float kRainHeight = 10;
// The cloud and the breath count in ticks, on clocks that start at 1 s.
constexpr float kTick = 0.1f;
// Starting at 1 shortens the spell: with a `DisableTime` of 5, the loops count from 1.1 up to 5,
// or about 3.9 s of ticks.
constexpr float kClockStart = 1;
constexpr float kPulseSeconds = 0.5f;

}  // namespace

HW_COMPONENT(MagicSpell);

void MagicSpell::describe(Fields& fields) {
    SlotSpell::describe(fields);
    HW_FIELDS(mAGICSPELLKIND, Direct, Rage);
    HW_OPERATIONS(METEOR_ATTACK);
}

void MagicSpell::SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) {
    SlotSpell::SettingSkill(Spell, number, Me, Im_Enemy);
    aimParticles(Cstate != StateCharacter::ALLY);
}

CrowdControlReach MagicSpell::reach() const {
    // Uses the same functions as `iceSpike` and `burst`, so what is announced follows the quality
    // just as the effects do.
    if (mAGICSPELLKIND == MAGICSPELLKIND::ICESPIKE) return {.slowSeconds = iceSeconds()};
    if (mAGICSPELLKIND == MAGICSPELLKIND::SHADOWBURST) return {.push = burstPush()};
    return {};
}

void MagicSpell::SkillAction(Ref<Transform>) {
    playIfBound(AudioClip);
    switch (mAGICSPELLKIND) {
        case MAGICSPELLKIND::METEOR: return meteor();
        case MAGICSPELLKIND::ICESPIKE: return iceSpike();
        case MAGICSPELLKIND::LIGHTINGCLOUD:
            showAt(caster().position());
            runBound(LightningCloud(getSpell.Duration));
            return;
        case MAGICSPELLKIND::FIRERAIN:
            showAt(caster().position(), kRainHeight);
            handle = runBound(Disable(getSpell.Duration));
            return;
        case MAGICSPELLKIND::FIREBREATH:
            showAt(caster().position());
            handle = runBound(FIREBREATH(getSpell.Duration + quality()));
            return;
        case MAGICSPELLKIND::SHADOWBURST:
            show();
            runBound(SHADOWBURST());
            return;
    }
}

void MagicSpell::showAt(Vec3 point, float height) {
    object().setParent(nullptr);
    // The height comes from the caster even when the point belongs to a target standing higher or
    // lower.
    object().setPosition(withY(point, caster().position().y + height));
    show();
}

/// What the hero has picked or its peer has announced; failing that, the caster's own place.
Vec3 MagicSpell::aimedSpot() const {
    Ref<Transform> target;
    if (player) {
        target = player->SpellTargetPos;
    } else if (const Ref<ArenaEnemy> avatar = caster().get<ArenaEnemy>()) {
        return avatar->SpellPos;
    } else if (const Ref<PVPEnemy> duellist = caster().get<PVPEnemy>()) {
        target = duellist->SingleSpellTarget;
    }
    return (target ? *target : caster()).position();
}

void MagicSpell::meteor() {
    constexpr float kOpponentSight = 8;
    // Only a simulated opponent looks for a foe itself and takes the first one found. With none
    // within 8, it falls back on `aimedSpot` like the others. The damage comes later, from
    // `METEOR_ATTACK`.
    const Colliders seen = simulatedOwner() ? foesWithin(caster().position(), kOpponentSight) : Colliders();
    showAt(seen.empty() ? aimedSpot() : seen[0]->position());
    runBound(Disable(getSpell.Duration));
}

void MagicSpell::METEOR_ATTACK() {
    playIfBound(AudioClip);
    // Quality 2 lets the hero's meteor hit five at most.
    strikeFirst(impactOn(position(), Rage), player ? QualityValue + 3 : kEveryone);
}

void MagicSpell::iceSpike() {
    constexpr float kSpeedLeft = 0.5f;
    // Must come before the search, which is centred on the spell's new position.
    showAt(aimedSpot());
    forFirst(impactOn(position(), Rage), QualityValue,
             [this](AllUniOBJ& victim) { victim.SlowAttaCk(FixedATK(), kSpeedLeft, iceSeconds()); });
    if (simulatedOwner()) runBound(Disable(getSpell.Duration));
}

Routine MagicSpell::LightningCloud(float DisableTime) {
    constexpr float kGatherSeconds = 0.2f, kReach = 5;
    for (const Ref<Transform>& bolt : Direct) bolt->setActive(false);
    co_await seconds(kGatherSeconds);
    // Already above the pulse length, so the first pass comes on the first tick. Later passes need
    // more than 0.5 s to add up, about six ticks.
    float sincePass = kClockStart;
    for (float time = kClockStart + kTick; time < DisableTime; time += kTick, co_await seconds(kTick)) {
        sincePass += kTick;
        if (sincePass <= kPulseSeconds) continue;
        sincePass = 0;
        const Colliders found = foesWithin(caster().position(), kReach);
        // A cloud that deals hits needs somebody in `found`, because `dropBolt` draws an index
        // from it. One that only shows goes on and scatters its bolts.
        if (found.empty() && dealsHits()) continue;
        for (const Ref<Transform>& bolt : Direct) {
            if (!dropBolt(*bolt, found)) continue;
            // The pause after a bolt counts towards the cloud's duration as well.
            time += kTick;
            co_await seconds(kTick);
        }
    }
    for (const Ref<Transform>& bolt : Direct) bolt->setActive(false);
    object().setActive(false);
}

bool MagicSpell::dropBolt(Transform& bolt, const Colliders& found) {
    constexpr int kScatter = 5;
    // `QualityValue` is the chance in percent that a bolt hits. A miss lands up to 5 away from the
    // caster on each axis.
    const bool hits = dealsHits() && dice().percent(QualityValue);
    const Ref<Collider> victim = hits ? found[dice().range(0, found.count())] : nullptr;
    Vec3 spot = victim ? victim->position() : caster().position();
    if (victim) {
        strikeFirst({victim}, 1);
    } else {
        spot.x += static_cast<float>(dice().range(-kScatter, kScatter));
        spot.z += static_cast<float>(dice().range(-kScatter, kScatter));
    }
    bolt.setPosition(withY(spot, bolt.position().y));
    replay(bolt);
    // A miss of a cloud that deals hits brings no pause, so the next bolt falls in the same tick.
    // A cloud for show pauses after each bolt.
    return hits || !dealsHits();
}

Routine MagicSpell::FIREBREATH(float DisableTime) {
    co_await seconds(kTick);
    if (dealsHits()) {
        // Unlike the cloud's, this count starts at 0, so the first pulse comes after about half a
        // second of ticks.
        float sincePulse = 0;
        for (float time = kClockStart + kTick; time < DisableTime; time += kTick, co_await seconds(kTick)) {
            sincePulse += kTick;
            if (sincePulse < kPulseSeconds) continue;
            sincePulse = 0;
            // `Rage` is rounded up for the number of targets: a radius of 2.5 allows three.
            strikeFirst(foesWithin(position(), Rage), toInt(std::ceil(Rage)));
        }
    } else {
        co_await seconds(DisableTime);
    }
    object().setActive(false);
}

Routine MagicSpell::SHADOWBURST() {
    constexpr float kGatherSeconds = 0.462f, kAfterSeconds = 0.8f;
    co_await seconds(kGatherSeconds);
    playForHero(AudioClip);
    burst();
    PostEffect->setActive(true);
    co_await seconds(kAfterSeconds);
    PostEffect->setActive(false);
    object().setActive(false);
}

void MagicSpell::burst() {
    // One limit for both the push and the blinding. Quality 2 gives up to seven colliders, a push
    // of 7 and a blindness of 5, which only a `PlayerInfo` receives.
    const int most = QualityValue + 5;
    const Colliders found = impactOn(position(), Rage);
    knockFirst(found, most, burstPush());
    for (int i = 0; i < std::min(most, found.count()); ++i) {
        if (const Ref<PlayerInfo> hero = found[i]->get<PlayerInfo>()) hero->Blind(OthersTransform, quality() + 3);
    }
}

}  // namespace hw
