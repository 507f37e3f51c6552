/*
 * Flies a volley of arrows to fixed destinations and strikes foes along the way. ArcherAuto and
 * PressSelfSkill each fill in a style and call launch; the shared flight then moves the arrows
 * every frame and hands each victim to the subclass. With the bow set's effect on, arcs between
 * shown arrows strike as well. The flight lasts until no arrow is shown.
 */
#include "heroes/archer_auto.hpp"

#include "core/debug.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/visuals/line.hpp"
#include "units/jittered_line.hpp"

namespace hw {
namespace {

constexpr float kSquaredArrival = 0.2f, kShownSquaredArrival = 2;
constexpr int kProbesUntilSpent = 6;
constexpr float kArcJitter = 0.5f;

}  // namespace

HW_COMPONENT(ArcherAuto);
HW_COMPONENT(PressSelfSkill);

// What one volley's arrows and arcs share while it flies; each launch starts a new one.
struct ArrowVolley::Flight {
    Style style;
    float arrowClock = 0;  ///< shared, so that only one arrow probes at a time
    float arcClock = 0;
    int probes = 0;
};

void ArrowVolley::describe(Fields& fields) {
    AutoAttack::describe(fields);
    HW_FIELDS(Cube, arrowElEs, BowSetEffect);
}

void ArrowVolley::SetEquipEffect(setSkill skill, bool Effect) {
    // Another set's skill, or the right one switched off, clears the effect. The arcs are hidden
    // either way, and drawArcs shows them again when they are due.
    BowSetEffect = skill == setSkill::ArcherCombo && Effect;
    if (BowSetEffect) Debug::Log("활 7세트");
    hideArcs();
}

void ArrowVolley::DestroySpell() {
    // launch takes the arrows off their parent, so they would not go with this object and are
    // destroyed one by one.
    for (const Ref<Transform>& part : Cube) destroy(part);
    AutoAttack::DestroySpell();
}

void ArrowVolley::launch(const Style& style) {
    // The first arrow stands for the volley: while it is shown, a new launch is ignored. Once it
    // is hidden a launch is accepted, and restart ends what is left of the old flight.
    if (Cube[0]->activeSelf()) return;
    for (int i = 0; i < arrowCount(); ++i) {
        Cube[i]->setParent(nullptr);
        Cube[i]->setPosition(position());
        Cube[i]->setActive(true);
    }
    arrowStrikes_ = 0;
    restart(handle, DirectionShot(style));
}

bool ArrowVolley::anyArrowShown() const {
    return std::any_of(Cube.begin(), Cube.begin() + arrowCount(), isOnField);
}

Routine ArrowVolley::DirectionShot(Style style) {
    List<Vec3> destinations;
    // `Cube` holds the arrows and then a marker for each: with 3 arrows, 0 to 2 fly to the places
    // of 3 to 5. The places are copied now, so markers that move later do not bend the flight.
    for (int i = 0; i < arrowCount(); ++i) destinations.push_back(Cube[arrowCount() + i]->position());
    for (Flight flight{style, style.clockStart, style.clockStart}; anyArrowShown(); co_await nextFrame()) {
        flight.arrowClock += Time::deltaTime();
        flight.arcClock += Time::deltaTime();
        for (int i = 0; i < arrowCount(); ++i) flyArrow(*Cube[i], destinations[i], flight);
        if (BowSetEffect) drawArcs(flight);
    }
}

/// A spent arrow is hidden, but flies on and still takes its turn to probe.
void ArrowVolley::flyArrow(Transform& arrow, Vec3 destination, Flight& flight) {
    // A volley that deals no hits is only for show, and its arrows count as arrived from farther
    // off.
    if (squaredDistance(arrow.position(), destination) <= (dealsHits() ? kSquaredArrival : kShownSquaredArrival)) {
        return arrow.setActive(false);
    }
    arrow.setPosition(moveTowards(arrow.position(), destination, flight.style.step));
    arrow.lookAt(destination);
    // The clock advances only between frames, so within one frame the first arrow that has not
    // arrived takes the probe and the rest find the clock at 0.
    if (!dealsHits() || flight.arrowClock <= flight.style.interval) return;

    flight.arrowClock = 0;
    const Colliders found = foesWithin(arrow.position(), flight.style.radius);
    if (!found.empty()) onArrowFinds();
    forFirst(found, flight.style.arrowVictims, [this](AllUniOBJ& victim) { strikeByArrow(victim); });
    // Probes are counted over the whole volley, with or without a find. From the sixth on, the
    // arrow that probes is hidden.
    if (++flight.probes >= kProbesUntilSpent) arrow.setActive(false);
}

void ArrowVolley::drawArcs(Flight& flight) {
    // Settled before the loop, because the first arc to strike resets the clock and the others
    // would miss their turn.
    const bool isDue = flight.arcClock > flight.style.interval;
    for (const ArrowElE& arc : arrowElEs) {
        const bool spans = arc.Start->activeSelf() && arc.End->activeSelf();
        arc.ELE->object().setActive(spans);
        if (!spans) continue;
        arc.ELE->points = jitteredLine(arc.Start->position(), arc.End->position(), kArcJitter);
        if (!isDue) continue;
        flight.arcClock = 0;
        // The strike is centred on the line's third point, so the line must have at least three.
        forFirst(foesWithin(arc.ELE->points[2], flight.style.radius), flight.style.arcVictims,
                 [this](AllUniOBJ& victim) { strikeByArc(victim); });
    }
}

void ArrowVolley::hideArcs() const {
    for (const ArrowElE& arc : arrowElEs) arc.ELE->object().setActive(false);
}

void ArcherAuto::SkillAction(Ref<Transform> Player) {
    Target = Player;
    // In the arena only the target is kept, and no arrow flies.
    if (Cstate == StateCharacter::ARENA) return;
    // The clock starts above the interval, so the first probe comes in the first frame. The step
    // is a fixed length per frame.
    launch({.step = 0.35f,
            .clockStart = 1,
            .interval = 0.1f,
            .radius = 3.5f,
            .arrowVictims = 4,
            .arcVictims = QualityValue + 3});
}

void ArcherAuto::strikeByArrow(AllUniOBJ& victim) {
    constexpr int kOpeningStrikes = 2;
    // Counts only when `player` is set. launch resets the count, so the first two strikes of a
    // volley shake and splash.
    if (player && ++arrowStrikes_ <= kOpeningStrikes) {
        shakeForHero();
        rollSplash();
    }
    strikeWithProcs(victim, FixedATK());
}

void PressSelfSkill::SkillAction(Ref<Transform> Player) {
    constexpr float kSpeed = 30;
    Target = Player;
    playForHero("Arrow");
    First = false;
    // The step is worked out once from the current frame and kept for the flight: at 60 frames a
    // second it is 0.5. The clock starts below the interval, so the first probe waits a little.
    launch({.step = Time::deltaTime() * kSpeed,
            .clockStart = 0.1f,
            .interval = 0.15f,
            .radius = 3,
            .arrowVictims = 3,
            .arcVictims = player ? QualityValue + 3 : 3});
}

void PressSelfSkill::onArrowFinds() {
    // The exchange reads the old value and sets the flag in one go, so later finds of the same
    // volley do not shake again.
    if (!std::exchange(First, true)) shakeForHero();
}

void PressSelfSkill::strikeByArrow(AllUniOBJ& victim) {
    if (player) {
        strikeWithProcs(victim, FixedATK());
    } else {
        strike(victim);
    }
}

}  // namespace hw
