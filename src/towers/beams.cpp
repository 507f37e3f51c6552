/*
 * Runs the projectiles that hold on to a target and hurt it in ticks. A shot is a loop that waits
 * one fixed step at a time, and a BeamClock tells it when a tick is due and when its life is over.
 * Along the way the loop redraws the beam and checks the target, and a target that is lost, fallen
 * or out of reach ends the clock early. The tower supplies the range test and further targets.
 */
#include "towers/beams.hpp"

#include "platform/scene/fields.hpp"
#include "platform/visuals/line.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/combat.hpp"
#include "units/jittered_line.hpp"

namespace hw {
namespace {

constexpr float kStep = 0.02f;
constexpr float kEndHeight = 0.6f;
constexpr float kBurnPerTick = 0.375f, kHottestBurn = 1.5f;
constexpr float kJitter = 0.5f;

/// Counts a beam's life and its ticks in steps.
class BeamClock {
public:
    // Both values are in seconds, but time is counted as kStep per call of step, so the loop must
    // wait kStep between calls to keep pace.
    BeamClock(float lifetime, float interval) : lifetime_(lifetime), interval_(interval) {}

    bool runs() const { return age_ < lifetime_; }
    // Makes the next runs() false. The loop still finishes its current round and its wait.
    void end() { age_ = lifetime_; }
    /// Takes one step, and tells whether a tick is due.
    bool step() {
        age_ += kStep;
        sinceTick_ += kStep;
        // A tick needs more than the interval, and the excess is dropped: with 0.05 it comes on
        // the third step, at 0.06, and the count restarts from 0.
        if (sinceTick_ <= interval_) return false;
        sinceTick_ = 0;
        return true;
    }

private:
    float lifetime_, interval_;
    float age_ = 0, sinceTick_ = 0;
};

}  // namespace

HW_COMPONENT(Hollyshoot);
HW_COMPONENT(PlasmaShoot);
HW_COMPONENT(LightingShoot);

void Hollyshoot::describe(Fields& fields) {
    Projectile::describe(fields);
    HW_FIELDS(Genecy);
}

Routine Hollyshoot::ShootBullet() {
    placeBeforeTarget();
    if (Genecy) {
        co_await ShootGenecy();
    } else {
        strike();
        co_await seconds(0.5f);
    }
}

Routine Hollyshoot::ShootGenecy() {
    Genecy->setActive(true);
    for (BeamClock clock(5, 0.1f); clock.runs() && Target; co_await seconds(kStep)) {
        // The ground effect follows the target sideways but keeps its own height.
        Genecy->setPosition(withY(Target->position(), Genecy->position().y));
        if (clock.step()) strike();
        if (!isOnField(Target)) clock.end();
    }
    TowerShoot->ShootParticleOff();
}

bool TowerBeam::reachesTarget() const {
    // AttackRange is compared with a squared distance, so 100 means a reach of 10 units. The tower
    // must have its row by now.
    return Target && TowerShoot->squaredReachTo(*Target) <= static_cast<float>(TowerShoot->towerSinfo->AttackRange);
}

// PlasmaShoot

void PlasmaShoot::describe(Fields& fields) {
    Projectile::describe(fields);
    HW_FIELDS(StartBeam, EndBeam, line, Burn, Child);
}

Routine PlasmaShoot::ShootBullet() {
    placeBeforeTarget();
    line->points.clear();
    for (BeamClock clock(4, 0.6f); clock.runs(); co_await seconds(kStep)) {
        if (!reachesTarget()) {
            clock.end();
            continue;
        }
        ShootBeamInDir(raised(Target->position(), kEndHeight));
        if (clock.step()) {
            // The ticks of a fresh burn pass 0.375, 0.75, 1.125 and then 1.5 for good.
            if (Burn) Percent = std::min(Percent + kBurnPerTick, kHottestBurn);
            strike(Percent);
        }
        // Checked after the strike, so a target felled by this very tick clears the burn. Losing
        // it through range ends the shot above and keeps the burn.
        if (!isOnField(Target)) {
            clock.end();
            Percent = 0;
        }
    }
}

void PlasmaShoot::ShootBeamInDir(Vec3 end) {
    line->points = {StartBeam->position(), end};
    EndBeam->setPosition(end);
    EndBeam->lookAt(StartBeam->position());
    EndBeam->setActive(true);
}

// LightingShoot

void LightingShoot::describe(Fields& fields) {
    Projectile::describe(fields);
    HW_FIELDS(lRend, Child, Chain, Thunder);
}

void LightingShoot::ChianShoot(Ref<Transform> target, Vec3 from) {
    launch(target);
    // The start has to be set before the shot begins, because ShootBullet draws the bolt from
    // position() at each step.
    transform().setPosition(from);
    beginShot(ShootBullet());
}

Routine LightingShoot::ShootBullet() {
    lRend->points.clear();
    bool hasChained = false;
    for (BeamClock clock(3, 0.2f); clock.runs(); co_await seconds(kStep)) {
        if (!reachesTarget()) {
            clock.end();
            continue;
        }
        const bool ticks = clock.step();
        const Vec3 end = raised(Target->position(), kEndHeight * Target->localScale().y);
        // Chains once a shot, to the foe nearest to the bolt's end, or back to the same target if
        // there is no other. The next bolt starts at that end, yet its reach is still measured
        // from the tower's head.
        if (Chain && !std::exchange(hasChained, true)) Chain->ChianShoot(TowerShoot->GetTarget(Target, end), end);
        lRend->points = jitteredLine(position(), end, kJitter);
        if (!isOnField(Target)) {
            clock.end();
        } else if (ticks) {
            strikeWithThunder();
        }
    }
}

void LightingShoot::strikeWithThunder() {
    strike();
    // While the thunder still shows, a tick is one plain strike; otherwise it adds two more.
    if (!Thunder || Thunder->activeSelf()) return;
    showAt(Thunder, Target->position());
    strike(-0.5f);
    strike(-0.7f);
}

}  // namespace hw
