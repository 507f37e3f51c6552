// The boss spells that cover an area.

#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "raid/boss_spells.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

// The loops below add up these nominal steps instead of measured time, so their durations are
// counted in wakes and stretch if the wakes come late.
constexpr float kFineStep = 0.02f;
constexpr float kCoarseStep = 0.1f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kStunSeconds = 2.5f;
constexpr float kAfflictionSeconds = 5;  // of a slow, a fright or a bleeding

}  // namespace

void BossSpells::strikeAll(Vec3 center) {
    for (const Victim& victim : victimsIn(center, Range)) victim.unit->NormalHit(getDamage(), false);
}

void BossSpells::stunAll() {
    // Its own object stays active, so its children show the blow.
    for (const Ref<Object>& effect : object().children()) effect->setActive(true);
    for (const Victim& victim : victimsIn(areaCenter(), Range)) victim.unit->StunAttack(getDamage(), kStunSeconds);
}

void BossSpells::slowAll(Vec3 center, float factor) {
    for (const Victim& victim : victimsIn(center, Range))
        victim.unit->SlowAttaCk(getDamage(), factor, kAfflictionSeconds);
}

// `victim.hero` is set only for the local hero, so allied units in range are passed over. The
// fright is given the boss's object as its source, not the spell's, although the search is centred
// on the spell.
void BossSpells::scareHeroes() {
    for (const Victim& victim : victimsIn(position(), Range)) {
        if (victim.hero) victim.hero->Scream(Units->object(), kAfflictionSeconds);
    }
}

// Burns for `WaitSecond`, striking about every half second. The first strike comes only after the
// first half second, so a `WaitSecond` of 0.4 would end without a hit.
Routine BossSpells::AReanSplashTime(Ref<Transform> Target) {
    if (Target) transform().setPosition(Target->position());
    for (float Times = 0, AttackTime = 0; Times < WaitSecond; co_await seconds(kFineStep)) {
        Times += kFineStep;
        AttackTime += kFineStep;
        if (AttackTime <= kPulseSeconds) continue;
        AttackTime = 0;
        // `Target` is tested again at each pulse; without one, the area stays where the spell's
        // object is. The object moves only at a pulse, to the anchor itself, while the strike
        // lands `FiexdZ` ahead of it.
        const Object& anchor = Target ? *Target : object();
        transform().setPosition(anchor.position());
        strikeAll(anchor.position() + anchor.forward() * FiexdZ);
    }
}

// Runs for its own ten seconds, whatever `WaitSecond` says. Each pulse asks for the area's centre
// again and hands out a five second slow, so stepping out of the area does not end a slow already
// given.
Routine BossSpells::AreaSlowTime() {
    constexpr float kSeconds = 10;
    for (float Times = 0, AttackTime = 0; Times < kSeconds; co_await seconds(kCoarseStep)) {
        Times += kCoarseStep;
        AttackTime += kCoarseStep;
        if (AttackTime <= kPulseSeconds) continue;
        AttackTime = 0;
        slowAll(areaCenter(), 0.3f);
    }
}

// Holds the boss's agent still for two seconds and strikes at every fifth step of 0.1, which makes
// about four blows. Victims are sought around the area's centre but pushed back from the boss's
// own position.
Routine BossSpells::RushAttack() {
    constexpr float kSeconds = 2;
    constexpr float kKnockBack = 5;
    const Ref<NavAgent> agent = Units->get<NavAgent>();
    agent->isStopped = true;
    for (float Time = 0, AttackTime = 0; Time < kSeconds; co_await seconds(kCoarseStep)) {
        Time += kCoarseStep;
        AttackTime += kCoarseStep;
        if (AttackTime < kPulseSeconds) continue;
        AttackTime = 0;
        for (const Victim& victim : victimsIn(areaCenter(), Range)) {
            victim.unit->NuckBackMethod(kKnockBack, Units->position());
            victim.unit->NormalHit(getDamage(), false);
        }
    }
    agent->isStopped = false;
}

Routine BossSpells::Blooding() {
    constexpr float kBlindLeap = 15;
    constexpr int kFrames = 20;
    // Both ends of the leap are fixed here, so a target that moves on during the flight is not
    // followed. Without a target, the leap goes 15 units ahead of the spell's object.
    const Vec3 StartPos = Units->position();
    const Vec3 TargetPos =
        Units->CurrentTarget ? Units->CurrentTarget->position() : position() + transform().forward() * kBlindLeap;
    const Ref<NavAgent> agent = Units->get<NavAgent>();
    // The agent is off while the position is set by hand, so that navigation does not pull against
    // the leap; it comes back on at the landing point.
    agent->setEnabled(false);
    // Counted in frames, not seconds: at 60 frames a second the leap takes about a third of a
    // second. Including the upper bound makes the last pass, 20 / 20, land exactly on `TargetPos`.
    for (int Tics = 0; Tics <= kFrames; ++Tics) {
        Units->transform().setPosition(lerp(StartPos, TargetPos, static_cast<float>(Tics) / kFrames));
        co_await nextFrame();
    }
    agent->setEnabled(true);
    for (const Victim& victim : victimsIn(Units->position(), Range)) {
        if (victim.hero) {
            victim.hero->Blooding(getDamage(), kAfflictionSeconds);
        } else {
            victim.unit->NormalHit(getDamage(), false);
        }
    }
    // The effect is moved and shown only now, so it appears where the boss landed and not where it
    // set out.
    transform().setPosition(Units->position());
    show();
}

Routine BossSpells::Tornaod() {
    constexpr float kSeconds = 16.5f;
    constexpr float kStride = 0.2f;
    for (float Time = 0, Tick = 0; Time < kSeconds; co_await seconds(kFineStep)) {
        Time += kFineStep;
        Tick += kFineStep;
        // The target is read at every wake, so the tornado changes course when the boss changes
        // its mind. With steps of 0.2 every 0.02 seconds it makes about ten units a second.
        // Without a target it stands still and keeps striking.
        if (const Ref<Object> target = Units->CurrentTarget)
            transform().setPosition(moveTowards(position(), target->position(), kStride));
        if (Tick <= kPulseSeconds) continue;
        Tick = 0;
        strikeAll(position());
    }
}

Routine BossSpells::SkinkHoll() {
    constexpr float kSeconds = 7.5f;
    constexpr float kWeakHit = -0.8f;
    for (float Times = 0; Times < kSeconds; co_await seconds(kPulseSeconds)) {
        Times += kPulseSeconds;
        for (const Victim& victim : victimsIn(position(), Range)) {
            if (victim.hero) {
                // The pull is given only the time that remains, so repeated pulls end together
                // instead of each adding a full one. With a `WaitSecond` of 8, the first pulse
                // passes 7.5 and the last, at 7.5 seconds, passes 0.5.
                victim.hero->sinkHole(Units->object(), WaitSecond - Times);
            } else {
                victim.unit->NormalHit(Units->getDamage(Property, DeathKind::Normal, kWeakHit), false);
            }
        }
    }
}

}  // namespace hw
