// The water totem, whose orbs dart at foes, burst and come home.

#include "spells/general_spell.hpp"

namespace hw {
namespace {

constexpr float kTickSeconds = 0.02f, kCountedPerTick = 0.01f;
constexpr Vec3 kPerch{0, 1, 0};
constexpr float kSight = 10;
constexpr float kAimHeight = 1.5f, kStep = 0.5f, kSquaredArrival = 1;
constexpr int kBlastChild = 2, kBlastVictims = 3;
constexpr float kBlastHalfWidth = 1.5f, kBlastSeconds = 0.3f;

}  // namespace

// An empty flight has no target, which sends `flyOrb` into its search, so a reset to `{}` starts
// the cycle again.
struct GeneralSpell::OrbFlight {
    Ref<Transform> target;
    float sinceBlast = 0;  ///< 0 until it bursts
};

Routine GeneralSpell::TOTEMWATER(float DisableTime) {
    // One flight for each orb, matched by index, so `Direct` must not grow while this runs.
    List<OrbFlight> flights(Direct.size());
    for (float time = kCountedPerTick; time < DisableTime; time += kCountedPerTick) {
        for (int num = 0; num < Direct.count(); ++num) flyOrb(num, flights[num]);
        co_await seconds(kTickSeconds);
    }
    object().setActive(false);
}

void GeneralSpell::flyOrb(int num, OrbFlight& flight) {
    Transform& orb = *Direct[num];
    // The orb returns to its perch when its foe is gone or its blast has shown for more than 0.3
    // s. A foe picked here is approached from the next tick on; with nobody in sight, the search
    // repeats on the next tick.
    if (!isOnField(flight.target) || flight.sinceBlast > kBlastSeconds) {
        orb.setLocalPosition(kPerch);
        orb.child(kBlastChild)->setActive(false);
        flight = {};
        const Colliders found = Physics::overlapSphere(position(), kSight, orbMask());
        if (!found.empty()) flight.target = found[dice().range(0, found.count())]->transform();
        return;
    }
    if (flight.sinceBlast == 0) {
        if (!orb.activeSelf()) playIfBound(SecondAudioClip);
        orb.setActive(true);
        const Vec3 aim = raised(flight.target->position(), kAimHeight);
        orb.setPosition(moveTowards(orb.position(), aim, kStep));
        if (squaredDistance(orb.position(), aim) > kSquaredArrival) return;
        orb.child(kBlastChild)->setActive(true);
        Attacks(num);
    }
    // Reached only from the tick of the burst onwards. The count leaves 0 at once, so `Attacks`
    // runs once per flight.
    flight.sinceBlast += kTickSeconds;
}

void GeneralSpell::Attacks(int num) {
    if (!dealsHits()) return;
    // The box is 3 wide and turns with the totem, not with the orb.
    strikeFirst(Physics::overlapBox(Direct[num]->position(), Vec3(kBlastHalfWidth), transform().rotation(), orbMask()),
                kBlastVictims);
}

}  // namespace hw
