// The boss spells that fly or fall. A ball's or a rock's first child is its impact.

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "raid/boss_spells.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr float kStep = 0.02f;
constexpr float kLingerSeconds = 2;

void hideChildren(Object& object) {
    for (const Ref<Object>& child : object.children()) child->setActive(false);
}

}  // namespace

// Shows one child per call and wraps before the last one, which stays out of the round: with five
// children the order is 0, 1, 2, 3, 0. The counter outlives the call, so successive blows use
// different shots.
void BossSpells::showNextShot() {
    object().child(ShootCount)->setActive(true);
    if (++ShootCount >= object().childCount() - 1) ShootCount = 0;
}

void BossSpells::scatterBalls() {
    constexpr int kScatter = 8;
    const Vec3 anchor = targetOrBoss()->position();
    for (const Ref<Object>& ball : object().children()) {
        // The bounds are whole numbers and the upper one is excluded, so each offset runs from -8
        // to 7. Each ball keeps its own height and is placed before it is shown.
        const Vec3 offset{dice().range(-kScatter, kScatter), 0, dice().range(-kScatter, kScatter)};
        ball->setPosition(withY(anchor + offset, ball->position().y));
        ball->setActive(true);
    }
}

// The boss's agent stands still while the spell's object flies 0.65 units per step, about 65 in
// all. Heroes are sought roughly every third step, some two units apart, so a `Range` below one
// would leave gaps in the path.
Routine BossSpells::sweep() {
    constexpr float kSeconds = 2;
    constexpr float kQuerySeconds = 0.06f;
    constexpr float kStride = 0.65f;
    constexpr float kBlindSeconds = 5.5f;
    const Ref<NavAgent> agent = Units->get<NavAgent>();
    agent->isStopped = true;
    for (float Time = 0, AttackTime = 0; Time < kSeconds; co_await seconds(kStep)) {
        Time += kStep;
        AttackTime += kStep;
        if (AttackTime >= kQuerySeconds) {
            AttackTime = 0;
            for (const Victim& victim : victimsIn(position(), Range)) {
                // The blinding names the flying object as its source, the rope the boss. A hero
                // who stays in range is caught again at the next query.
                if (victim.hero && Kind == BossSpellKind::Blind) victim.hero->Blind(object(), kBlindSeconds);
                if (victim.hero && Kind == BossSpellKind::RopeShoot) victim.hero->RopeAttack(Units->object());
            }
        }
        transform().translate(kForward * kStride);
    }
    agent->isStopped = false;
}

Routine BossSpells::SpiderWeb() {
    constexpr float kWebStep = 0.05f;
    constexpr float kSeconds = 3.5f;
    constexpr float kWebRadius = 3;
    constexpr float kHoldSeconds = 5;
    List<Ref<Object>> flying = object().children();
    for (int i = 0; i < flying.count(); ++i) {
        flying[i]->setLocalPosition(Vec3(0));
        // Fans the webs out by 45 degrees each: child 0 heads for 90, child 2 for 0 and child 4
        // for -90.
        flying[i]->setLocalEulerAngles({0, 90 - 45 * i, 0});
        flying[i]->setActive(true);
    }
    // Moves a web one unit and tells whether it has caught somebody. It is both the step and the
    // test for `removeIf`, so it has to run exactly once per web and wake.
    const auto fliesAndSticks = [this](const Ref<Object>& web) {
        web->translate(kForward);
        const std::optional<Victim> victim = anyVictimIn(web->position(), kWebRadius);
        if (!victim) return false;
        web->setPosition(victim->object->position());
        // The sibling index gives the web its own heading back; a place in `flying` would not do,
        // because places shift as webs are removed.
        web->setEulerAngles({90, 90 - 45 * web->siblingIndex(), 0});
        victim->unit->SlowAttaCk(Units->getDamage(Property, DeathKind::Normal, 0), 0, kHoldSeconds);
        return true;
    };
    // Ends early once every web has stuck. Webs that caught nobody stop where they are when the
    // time is up, and are hidden with the others after the pause.
    for (float Times = 0; !flying.empty() && Times < kSeconds; co_await seconds(kWebStep)) {
        Times += kWebStep;
        flying.removeIf(fliesAndSticks);
    }
    co_await seconds(kLingerSeconds);
    hideChildren(object());
}

Routine BossSpells::PARABOLLA() {
    struct Flight {
        Ref<Object> ball;
        Arc arc;
        float time = 0;
    };
    // The arcs end at the height of the local hero, not at that of the spell's object, which may
    // be higher.
    const Vec3 ground = withY(position(), hub().Player->position().y);
    List<Flight> flights;
    for (const Ref<Object>& ball : object().children()) {
        const int i = flights.count();
        // The draw gives 15 to 29, and the inset takes off 0, 5 or 10 by index. The third ball,
        // for instance, comes down 5 to 19 units away.
        const float reach = static_cast<float>(dice().range(15, 30)) - ringInset(i);
        flights.push_back({ball, Arc(position(), ground + ringDirection(i) * reach)});
        ball->setPosition(position());
        ball->child(0)->setActive(false);
        ball->setActive(true);
    }
    const auto fliesAndLands = [](Flight& flight) {
        // Each ball draws a new speed of 1.5 to 2 every frame, so the 2.5 seconds of the arc pass
        // in about 1.25 to 1.67. Capping at `kFlight` makes the time end on that very value, which
        // the exact comparisons here and in the loop below depend on.
        flight.time = std::min(Arc::kFlight, flight.time + Time::deltaTime() * dice().range(1.5f, 2.f));
        flight.ball->setPosition(flight.arc.at(flight.time));
        flight.ball->child(0)->setActive(flight.time == Arc::kFlight);
    };
    for (; !flights.empty(); co_await nextFrame()) {
        std::ranges::for_each(flights, fliesAndLands);
        flights.removeIf([](const Flight& flight) { return flight.time == Arc::kFlight; });
    }
    co_await seconds(2.5f);
    hideChildren(object());
}

// `aim` is a copy taken at the cast, so the rocks do not follow anyone who moves. They start at a
// world height of 9 to 12, whatever the height of `aim`.
Routine BossSpells::RockDown(Vec3 aim) {
    constexpr float kScatter = 10;
    constexpr float kFallPerStep = 0.5f;
    constexpr float kStunSeconds = 4;
    List<Ref<Object>> falling = object().children();
    for (const Ref<Object>& rock : falling) {
        rock->setPosition({aim.x + dice().range(-kScatter, kScatter), dice().range(9.f, 12.f),
                           aim.z + dice().range(-kScatter, kScatter)});
        rock->child(0)->setActive(false);
        rock->setActive(true);
    }
    // One step of a rock's fall, and the test that removes it from the list once it is down. The
    // ground is taken at the boss's height. From 12 down to 0 it takes 24 steps, about half a
    // second.
    const auto fallsAndLands = [this](const Ref<Object>& rock) {
        const float ground = Units->position().y;
        const float height = std::max(ground, rock->position().y - kFallPerStep);
        rock->setPosition(withY(rock->position(), height));
        if (height > ground) return false;
        const Ref<Object> impact = rock->child(0);
        impact->setActive(true);
        // Each rock stuns at most one victim, drawn from those within `Range` of its impact.
        if (const auto victim = anyVictimIn(impact->position(), Range))
            victim->unit->StunAttack(getDamage(), kStunSeconds);
        return true;
    };
    for (; !falling.empty(); co_await seconds(kStep)) falling.removeIf(fallsAndLands);
    co_await seconds(kLingerSeconds);
    hideChildren(object());
}

}  // namespace hw
