// What the raid boss's skills do. An arc shot's or a rock's first child is its impact.

#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "raid/boss_spell_action.hpp"
#include "raid/boss_unit.hpp"
#include "raid/network_huntwave.hpp"

namespace hw {
namespace {

// Passed to skillHit as its second argument by the bleeding hit and by the pulses of zone; the
// other hits leave that argument out.
constexpr float kWeakHit = -0.8f;
constexpr float kShotStep = 0.01f;
constexpr float kShotSeconds = 0.8f;
// Tolerance around the ground height, on both sides: with the ground at 0, heights of 0.04 and
// -0.04 both count as landed. ROCKDOWN ends its fall by the same value.
constexpr float kLandingBand = 0.05f;

bool isAtHeight(const Object& object, float height) {
    return std::abs(object.position().y - height) < kLandingBand;
}

/// Loose in the world, so that it does not swing round with the boss.
void launch(Object& shot, Vec3 place) {
    shot.setParent(nullptr);
    shot.setPosition(place);
    // The impact is still switched on from the last use, since only the shot itself is put away.
    // It has to go off before the shot is shown, or a reused shot would fly with its impact
    // visible.
    shot.child(0)->setActive(false);
    shot.setActive(true);
}

float wholePart(float value) {
    return static_cast<float>(toInt(value));
}

}  // namespace

// Carries out the skill in slot `numbers`, which must be a valid index. A stunned boss loses the
// skill: it is not kept for later. Spells that take time go on as routines; the others are done on
// return.
void BossUnit::SkillAttacks(int numbers) {
    Debug::Log(fmt::format("NUMBER : {}", numbers));
    if (Stun) return;
    const Ref<BossSpellAction> slot = bossSpellActions[numbers];
    const BossSpell kind = slot->bossSpell;
    if (slot->effectSound) GM->getSpellFX(slot->effectSound.name());
    // These three show objects of SHOOT_OBJ instead of the slot's own. For the rest, zone,
    // SpiderWeb and BUSECKER switch the slot's object off again when they end.
    if (kind != BossSpell::SHOOT && kind != BossSpell::BLIND && kind != BossSpell::BREATH)
        slot->object().setActive(true);
    // Each spell has fixed places in SHOOT_OBJ: SHOOT and BLIND use 0, BREATH 2 to 4, the plasma
    // balls 0 to 3, the arcs everything from 1 on, the rocks 4 to 7, and a summon the whole list.
    // Spells whose places overlap move the same objects.
    switch (kind) {
        case BossSpell::POINT:
            // Reach is tested when the blow falls, so a target that has left in time is spared.
            if (isInReach()) CurrentTarget->get<AllUniOBJ>()->NormalHit(skillHit(DeathKind::Explosion), false);
            break;
        case BossSpell::SHOOT: SHOOT_OBJ[0]->setActive(true); break;
        case BossSpell::WIDEAREA_DOT:
        case BossSpell::SINKHOLE: run(zone(slot)); break;
        case BossSpell::PARABOLLA: run(PARABOLLA(slot->position())); break;
        case BossSpell::SPIDERWEB: run(SpiderWeb(slot)); break;
        case BossSpell::SOMMON: summon(*slot); break;
        case BossSpell::ROCKDOWN: run(ROCKDOWN()); break;
        case BossSpell::PLAZMABALL: scatterPlasma(); break;
        case BossSpell::BUSECKER: run(BUSECKER(slot)); break;
        case BossSpell::BLIND: run(SeeBlind(slot)); break;
        case BossSpell::BREATH:
            for (int jet = 2; jet <= 4; ++jet) SHOOT_OBJ[jet]->setActive(true);
            break;
        default: strikeAround(*slot);
    }
}

// Strikes once, at once, around the slot's position and not the boss's. `hero` is null for victims
// that are no heroes, so SCREAM and BLOODING pass over them, while the other kinds act on every
// unit.
void BossUnit::strikeAround(const BossSpellAction& slot) {
    for (const Victim& victim : victimsIn(slot.position(), slot.Range)) {
        switch (slot.bossSpell) {
            case BossSpell::WIDEAREA: victim.unit->NormalHit(skillHit(DeathKind::Explosion), false); break;
            case BossSpell::STUN: victim.unit->StunAttack(skillHit(DeathKind::Explosion), slot.IncValue); break;
            case BossSpell::WIDEAREA_SLOW:
                victim.unit->SlowAttaCk(skillHit(DeathKind::Normal), 2, slot.IncValue);
                break;
            case BossSpell::SCREAM:
                if (victim.hero) victim.hero->Scream(object(), slot.IncValue);
                break;
            case BossSpell::BLOODING:
                if (victim.hero) victim.hero->Blooding(skillHit(DeathKind::Blood, kWeakHit), slot.IncValue);
                break;
            default: break;  // the slot's own object does the harm
        }
    }
}

// Fires one shot per call, the first in the slot's list that is inactive. With the first of three
// still flying, the second goes. When all are active nothing happens, and the boss is not halted
// either.
void BossUnit::ShootSkillAttacks(int numbers) {
    for (const Ref<Object>& shot : bossSpellActions[numbers]->Shoot) {
        if (shot->activeSelf()) continue;
        halt();
        return shot->setActive(true);
    }
}

// Refills the ranks: minions still active are left alone, so repeated summons never field more
// than SHOOT_OBJ holds. The slot's object needs a child for each entry, as child j marks the place
// of minion j.
void BossUnit::summon(const BossSpellAction& slot) {
    constexpr int kExtraLevels = 15;
    for (int j = 0; j < SHOOT_OBJ.count(); ++j) {
        Object& minion = *SHOOT_OBJ[j];
        if (minion.activeSelf()) continue;
        const Ref<Object> spawn = slot.object().child(j);
        spawn->setActive(true);
        minion.setParent(nullptr);
        minion.setPosition(spawn->position());
        minion.setActive(true);
        // At HuntLevel 10 the minions are level 25. The number follows the place in the list: with
        // EnemysNumber 40, minion 2 gets 42 even if 0 and 1 were skipped, so numbers within one
        // summon don't clash.
        minion.get<DefenceUnit>()->init(huntwave->HuntLevel + kExtraLevels, huntwave->EnemysNumber + j);
    }
}

void BossUnit::scatterPlasma() {
    constexpr int kBalls = 4;
    constexpr int kScatter = 20;
    for (int i = 0; i < kBalls; ++i) {
        Object& ball = *SHOOT_OBJ[i];
        const Vec3 offset{dice().range(-kScatter, kScatter), 0, dice().range(-kScatter, kScatter)};
        ball.setParent(nullptr);
        // Only x and z are scattered; the ball keeps its own height. A boss at (10, 0, 10) and an
        // offset of (-5, 0, 8) put a ball at height 1.5 at (5, 1.5, 18).
        ball.setPosition(withY(position() + offset, ball.position().y));
        ball.setEulerAngles({ball.rotation().x, dice().range(0, 360), ball.rotation().z});
        ball.setActive(true);
    }
}

// The slot is taken by value, here and in the other routines, because the caller's local is gone
// after the first wait.
Routine BossUnit::zone(Ref<BossSpellAction> slot) {
    constexpr float kPulse = 0.5f;
    // The first pulse comes at once and a wait follows each one. An IncValue of 2 gives four
    // pulses, at 0, 0.5, 1 and 1.5 seconds, and the object goes off at 2.
    for (float t = 0; t < slot->IncValue; co_await seconds(kPulse)) {
        t += kPulse;
        // Looked up anew at each pulse, so whoever walks out is spared and whoever walks in is
        // caught.
        for (const Victim& victim : victimsIn(slot->position(), slot->Range)) {
            if (victim.hero && slot->bossSpell == BossSpell::SINKHOLE) {
                // Hands over the time left after this pulse, 1.5, 1, 0.5 and 0 for an IncValue of
                // 2, so that the pull does not outlast the hole. Units that are no heroes take the
                // weak hit instead.
                victim.hero->sinkHole(slot->object(), slot->IncValue - t);
            } else {
                victim.unit->NormalHit(skillHit(DeathKind::Normal, kWeakHit), false);
            }
        }
    }
    slot->object().setActive(false);
}

Routine BossUnit::PARABOLLA(Vec3 start) {
    struct Flight {
        Ref<Object> shot;
        Arc arc;
        float time = 0;
    };
    // All the shots land at the player's height as it was at the start, whatever the ground is
    // like under each.
    const float ground = GM->Player->position().y;
    List<Flight> flights;
    // SHOOT_OBJ[0] is left out, so shot k + 1 flies to ring place k. With fewer than two objects
    // there are no flights and the loop below is passed over.
    for (int k = 0; k + 1 < SHOOT_OBJ.count(); ++k) {
        flights.push_back({SHOOT_OBJ[k + 1], Arc(start, withY(ringPlace(position(), k), ground))});
        launch(*SHOOT_OBJ[k + 1], start);
    }
    // Besides answering, this switches on the impact of a landed shot. It also runs before the
    // first move, so `start` must be more than kLandingBand off the ground for the shots to fly at
    // all.
    const auto hasLanded = [ground](const Flight& flight) {
        if (flight.time < Arc::kFlight && !isAtHeight(*flight.shot, ground)) return false;
        flight.shot->child(0)->setActive(true);
        return true;
    };
    for (flights.removeIf(hasLanded); !flights.empty(); flights.removeIf(hasLanded)) {
        for (Flight& flight : flights) {
            // The random pace, drawn per shot and frame, makes the shots land at different
            // moments. The cap keeps the arc from being read past its end and lets `time` reach
            // kFlight exactly, which hasLanded needs.
            flight.time = std::min(Arc::kFlight, flight.time + Time::deltaTime() * dice().range(0.8f, 1.f));
            flight.shot->setPosition(flight.arc.at(flight.time));
        }
        co_await nextFrame();
    }
    // Counted from the last landing, so even the last impact shows for a second; earlier shots
    // stay until then.
    co_await seconds(1);
    for (int k = 1; k < SHOOT_OBJ.count(); ++k) SHOOT_OBJ[k]->setActive(false);
}

Routine BossUnit::SpiderWeb(Ref<BossSpellAction> slot) {
    const Ref<Object> web = slot->object();
    // Fixed before the flight, so the web keeps its line if the boss turns.
    const Vec3 direction = transform().forward();
    placeLoose(*web, object(), {0, 2, 6});
    web->setEulerAngles({-45, 0, 90});
    // About 80 steps of one unit each. The wait sits in the loop header, so `continue` still
    // waits, while `break` goes straight on.
    for (float t = 0; t < kShotSeconds; co_await seconds(kShotStep)) {
        t += kShotStep;
        web->setPosition(web->position() + direction);
        const std::optional<Victim> victim = anyVictimIn(web->position(), slot->Range);
        if (!victim) continue;
        // The web jumps onto the first victim found and flies no further.
        web->setPosition(victim->object->position());
        web->setEulerAngles({45, 0, 90});
        if (victim->hero) {
            victim->hero->DontMove(object(), slot->IncValue);
        } else {
            victim->unit->SlowAttaCk(skillHit(DeathKind::Normal), 0, slot->IncValue);
        }
        break;
    }
    // As long as the hold itself, so the web vanishes when its victim is released. A web that
    // missed lies at the end of its path for the same time.
    co_await seconds(slot->IncValue);
    web->setActive(false);
}

Routine BossUnit::SeeBlind(Ref<BossSpellAction> slot) {
    const Ref<Object> shot = SHOOT_OBJ[0];
    const Vec3 direction = transform().forward();
    placeLoose(*shot, slot->object(), Vec3(0));
    shot->setActive(true);
    for (float t = 0; t < kShotSeconds; co_await seconds(kShotStep)) {
        t += kShotStep;
        shot->setPosition(shot->position() + direction);
        // Unlike the web, this shot passes through. A hero on its line is blinded again at each
        // step within range: with a Range of 3, for about six steps.
        for (const Victim& victim : victimsIn(shot->position(), slot->Range)) {
            if (victim.hero) victim.hero->Blind(object(), slot->IncValue);
        }
    }
    shot->setActive(false);
}

// Needs eight entries in SHOOT_OBJ, as the rocks are 4 to 7.
Routine BossUnit::ROCKDOWN() {
    constexpr int kFirstRock = 4;
    constexpr int kRocks = 4;
    constexpr float kHeight = 15;
    constexpr float kFallPerFrame = 0.1f;
    const float ground = GM->Player->position().y;
    List<Ref<Object>> rocks;
    for (int i = 0; i < kRocks; ++i) {
        rocks.push_back(SHOOT_OBJ[kFirstRock + i]);
        launch(*rocks[i], withY(ringPlace(position(), i), ground + kHeight));
    }
    // The fall is counted in frames, not seconds: 15 units at 0.1 take 150 frames. Stopping at the
    // band rather than at 0 keeps the rounding of the repeated subtraction from adding a frame.
    for (float height = kHeight; height >= kLandingBand; co_await nextFrame()) {
        height -= kFallPerFrame;
        for (const Ref<Object>& rock : rocks) rock->setPosition(withY(rock->position(), ground + height));
    }
    for (const Ref<Object>& rock : rocks) rock->child(0)->setActive(true);
    co_await seconds(1);
    for (const Ref<Object>& rock : rocks) rock->setActive(false);
}

// Multiplies the stats in place, so it needs a saved copy to be undone: Damage 100 becomes 130 and
// Armor 50 becomes 75.
void BossUnit::enrage() {
    constexpr float kHarder = 1.3f;
    constexpr float kTougher = 1.5f;
    xPStat.Damage = toInt(static_cast<float>(xPStat.Damage) * kHarder);
    xPStat.MagicDamage = wholePart(xPStat.MagicDamage * kHarder);
    xPStat.Armor = wholePart(xPStat.Armor * kTougher);
    xPStat.MagicArmor = wholePart(xPStat.MagicArmor * kTougher);
}

Routine BossUnit::BUSECKER(Ref<BossSpellAction> slot) {
    // A full copy. Whatever else changes in xPStat during the rage is undone with it, except the
    // health.
    const XPStat calm = xPStat;
    enrage();
    co_await seconds(slot->IncValue);
    slot->object().setActive(false);
    // Kept aside so that the wounds of the rage stay: a boss that began at 5000 and lost 1200 goes
    // on with 3800.
    const int health = xPStat.HP;
    xPStat = calm;
    xPStat.HP = health;
}

// Dashes to where the target stands now, at the boss's own height so that the path stays level, or
// 15 units ahead without a target. The bleeding itself is dealt in strikeAround.
void BossUnit::Blooding() {
    constexpr float kBlindDash = 15;
    run(BLOODING(CurrentTarget ? withY(CurrentTarget->position(), position().y)
                               : position() + transform().forward() * kBlindDash));
}

Routine BossUnit::BLOODING(Vec3 Pos) {
    constexpr int kFrames = 35;
    const Vec3 start = position();
    const Ref<Object> mark = bossSpellActions[0]->object();
    // An enabled agent would steer the same transform and fight the dash.
    agent->setEnabled(false);
    // Both ends count, so 36 positions are set and the last is exactly Pos; k = 7 is a fifth of
    // the way. Death stops the dash where it is.
    for (int k = 0; k <= kFrames && !isDeath; ++k) {
        transform().setPosition(lerp(start, Pos, static_cast<float>(k) / kFrames));
        mark->setPosition(Pos);  // each frame, as it may ride on the boss
        co_await nextFrame();
    }
    // A boss that died on the way keeps its agent off.
    agent->setEnabled(!isDeath);
}

}  // namespace hw
