/*
 * Runs a system on two clocks. The game clock moves every frame and carries along only a colliding
 * first emitter, whose particles are swept against the colliders. The other emitters wait until
 * they are asked for by drawing, then catch up in short steps. Particles of the first emitter that
 * end are noted as impacts with their time, and these, like its living particles, feed the
 * emitters that follow it. So the first stream must be worked out before the others, and its ends
 * noted before they are removed.
 */
#include "platform/particles/particle_system.hpp"

#include <limits>

#include "platform/base/data_files.hpp"
#include "platform/particles/particle_world.hpp"
#include "platform/physics/collision_system.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

/// A longer move between two looks is a jump, and leaves no trail.
constexpr float kLongestTrail = 6;
// A catch-up of 0.1 seconds runs as steps of 0.04, 0.04 and 0.02.
constexpr float kLongestVisualStep = 1 / 25.0f;
constexpr std::size_t kMaxImpacts = 32;

// Gives the place where emission since the last look begins, and remembers `now` for the next.
// After a move from x = 0 to 5 it gives 0; after one to 7, or with no last place, it gives `now`.
Vec3 trailStart(std::optional<Vec3>& last, Vec3 now) {
    const Vec3 start = last && distance(*last, now) <= kLongestTrail ? *last : now;
    last = now;
    return start;
}

const char* faultOf(const Emitter& emitter, bool isFirst, const Emitter& first) {
    if (emitter.life <= 0) return "needs a life above 0";
    if (emitter.burst <= 0 && emitter.rate <= 0) return "needs a burst or a rate";
    if (emitter.collides && !isFirst) return "collides, which only the first may";
    if (emitter.collides && emitter.attached) return "cannot both collide and be attached";
    // Followers read the first stream's particles and impacts as places in the world, which those
    // of an attached emitter are not.
    if (emitter.from != EmitterSource::Object && (isFirst || first.attached || emitter.attached)) {
        return "must come after a first emitter to follow, and neither may be attached";
    }
    return nullptr;
}

}  // namespace

HW_COMPONENT(ParticleSystem);

void ParticleSystem::describe(Fields& fields) {
    HW_FIELDS(color, size, radius, duration, loop, playOnEnable, whenDone, collisionMask, reportsCollisions,
              fadesInTheWay, emitters);
    HW_OPERATIONS(play, stop, clear);
}

void ParticleSystem::checkData() {
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        if (const char* fault = faultOf(emitters[i], i == 0, emitters[0])) {
            throw DataError(fmt::format("ParticleSystem.emitters[{}] {}", i, fault));
        }
    }
}

void ParticleSystem::onEnable() {
    if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
    clear();
    // `finish` calls this directly, and switching the object off may call it again; the exchange
    // makes the removal happen once.
    if (std::exchange(playing_, false)) world().system<ParticleWorld>().remove(*this);
}

void ParticleSystem::play() {
    if (!isLive()) return;
    ParticleWorld& particleWorld = world().system<ParticleWorld>();
    if (!std::exchange(playing_, true)) particleWorld.add(*this);
    streams_.resize(emitters.size());
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        if (emitters[i].hold) streams_[i].particles.clear();  // Or every replay would add another.
        streams_[i].restart(particleWorld.nextSeed());
    }
    impacts_.clear();
    // Without this a replay elsewhere would spread its first particles along the way from where
    // the last one ended.
    lastPosition_ = lastDrawnPosition_ = std::nullopt;
    time_ = drawnTime_ = 0;
    // An endless emission makes the end time infinite for emitters with a rate or a hold, so the
    // system is not done until `stop`. One with bursts alone still ends.
    emissionEnd_ = loop ? std::numeric_limits<float>::infinity() : duration;
    endTime_ = endTime();
}

void ParticleSystem::stop() {
    // Stopping can only shorten: with a duration of 2, a stop at 1 ends the emission at 1, and a
    // stop at 3 leaves it at 2.
    emissionEnd_ = std::min(emissionEnd_, time_);
    endTime_ = endTime();
}

void ParticleSystem::clear() {
    for (ParticleStream& stream : streams_) stream.particles.clear();
    impacts_.clear();
    pierced_.clear();
}

std::span<Particle> ParticleSystem::particles() {
    return collides() && !streams_.empty() ? std::span(streams_[0].particles) : std::span<Particle>();
}

EmitterPose ParticleSystem::pose() const {
    const Vec3 scale = glm::abs(object().worldScale());
    // An uneven or mirrored scale counts by its largest axis: (1, -3, 2) with a `size` of 2 and a
    // `radius` of 1 gives a scale of 6 and a radius of 3.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return {position(), object().rotation(), size * largest, radius * largest};
}

// Worked out from the settings alone, so that it is the same whether or not anything is drawn.
float ParticleSystem::endTime() const {
    // A follower can be born as late as the first emitter's last particle ends. A first burst
    // without delay and with life 2 ends at 2, so a trail with life 1 ends at 3.
    float end = 0, firstEnd = 0;
    for (const Emitter& emitter : emitters) {
        const bool lasts = emitter.rate > 0 || emitter.hold;
        const float lastBirth =
            emitter.from != EmitterSource::Object ? firstEnd : emitter.delay + (lasts ? emissionEnd_ : 0);
        end = std::max(end, lastBirth + emitter.life);
        if (&emitter == &emitters[0]) firstEnd = end;
    }
    return end;
}

void ParticleSystem::advance(float seconds, std::vector<Ref<Object>>& victims) {
    const EmitterStep step{time_, time_ + seconds, emissionEnd_};
    time_ = step.to;
    if (collides()) advanceColliding(step, victims);
}

void ParticleSystem::advanceColliding(EmitterStep step, std::vector<Ref<Object>>& victims) {
    ParticleStream& stream = streams_[0];
    const EmitterPose now = pose();
    // New particles are given off before the flight, so that they too are swept in the frame of
    // their birth.
    stream.emit(emitters[0], step, now, trailStart(lastPosition_, now.position));
    for (Particle& particle : stream.particles) {
        const Vec3 from = particle.position;
        particle.fly(emitters[0], step, now.scale);
        collide(particle, from, victims);
        // An ended particle can strike nothing more, and its entries would otherwise pile up.
        if (particle.isOver()) std::erase_if(pierced_, [&](const Pierced& p) { return p.particle == particle.id; });
    }
    noteImpacts(step.to);
    stream.removeFinished();
}

void ParticleSystem::collide(Particle& particle, Vec3 from, std::vector<Ref<Object>>& victims) {
    const Emitter& emitter = emitters[0];
    const Vec3 way = particle.position - from;
    const Sweep sweep{from, normalized(way), length(way), emitter.hitRadius * size};
    // The nearest comes first, so a particle passes through whatever it pierces in order and stops
    // at the first thing it cannot. `pierced_` keeps a victim from being struck again by the same
    // particle in a later frame or through a second collider.
    for (const auto& [collider, hit] : world().system<CollisionSystem>().struckBy(sweep, collisionMask)) {
        const Ref<Object> victim = collider->object();
        const auto again = [&](const Pierced& p) { return p.particle == particle.id && p.victim == victim; };
        if (collider->isTrigger || std::ranges::any_of(pierced_, again)) continue;
        if (reportsCollisions && std::ranges::find(victims, victim) == victims.end()) victims.push_back(victim);
        if (emitter.pierces && victim->layer() != Layer::kEnvironment) {
            pierced_.push_back({particle.id, victim});
            continue;
        }
        // Sets the particle back to the point of contact, where its impact is then noted: from x =
        // 0, with a hit at distance 1.5 of a way of 4, it ends at 1.5.
        particle.position = from + sweep.direction * hit.distance;
        particle.age = particle.life;
        return;
    }
    // Asked only when nothing has stopped the particle on its way; it then ends where its flight
    // took it, not at the contact.
    if (reachesTriggerTarget(sweep)) particle.age = particle.life;
}

bool ParticleSystem::reachesTriggerTarget(const Sweep& sweep) const {
    const Ref<Collider> target = triggerTarget ? triggerTarget->get<Collider>() : nullptr;
    return target && target->isLive() && target->shape().sweep(sweep.origin, sweep.direction, sweep.length);
}

void ParticleSystem::noteImpacts(float time) {
    // Particles that ran out of life count as impacts too, not only those that hit something.
    for (const Particle& particle : streams_[0].particles) {
        if (particle.isOver()) impacts_.push_back({time, particle.position});
    }
    // Impacts wait here while nothing is drawn. Of 40, the 8 oldest are dropped.
    if (impacts_.size() > kMaxImpacts) impacts_.erase(impacts_.begin(), impacts_.end() - kMaxImpacts);
}

void ParticleSystem::finish() {
    onDisable();
    if (whenDone == WhenDone::Deactivate) object().setActive(false);
    if (whenDone == WhenDone::Destroy) destroy(object());
}

std::span<const ParticleStream> ParticleSystem::streamsToDraw() {
    // A second call in the same frame finds both clocks equal and changes nothing.
    if (drawnTime_ < time_) {
        skipUnseenTime();
        const EmitterPose now = pose();
        const Vec3 previous = trailStart(lastDrawnPosition_, now.position);
        while (drawnTime_ < time_) {
            const EmitterStep step{drawnTime_, std::min(time_, drawnTime_ + kLongestVisualStep), emissionEnd_};
            advanceVisuals(step, now, previous);
            drawnTime_ = step.to;
        }
    }
    return streams_;
}

// Nothing older than the longest life can be seen, so a system that was long out of sight starts from there.
void ParticleSystem::skipUnseenTime() {
    float longest = 0;
    for (const Emitter& emitter : emitters) {
        // A trail or an impact may stem from a parent that has lived its whole life, so both lives
        // count.
        longest = std::max(longest, emitter.life + (emitter.from == EmitterSource::Object ? 0 : emitters[0].life));
    }
    if (time_ - drawnTime_ <= longest + kLongestVisualStep) return;
    // With the clock at 10, the last drawing at 2 and a longest life of 1.5, the catch-up starts
    // at 8.5.
    drawnTime_ = time_ - longest;
    std::erase_if(impacts_, [&](const Impact& impact) { return impact.time < drawnTime_; });
    for (std::size_t i = collides() ? 1 : 0; i < streams_.size(); ++i) {
        const Emitter& emitter = emitters[i];
        // A holding emitter keeps its particles for as long as its emission goes on, however old
        // they are.
        if (emitter.hold && drawnTime_ < emitter.delay + emissionEnd_) continue;
        streams_[i].particles.clear();
        if (emitter.delay < drawnTime_) streams_[i].skipBurst();
    }
}

void ParticleSystem::advanceVisuals(EmitterStep step, const EmitterPose& pose, Vec3 previous) {
    const auto due = [&](const Impact& impact) { return impact.time <= step.to; };
    for (std::size_t i = collides() ? 1 : 0; i < streams_.size(); ++i) {
        const Emitter& emitter = emitters[i];
        ParticleStream& stream = streams_[i];
        if (emitter.from == EmitterSource::Object) {
            stream.emit(emitter, step, pose, previous);
        } else if (emitter.from == EmitterSource::Trail) {
            // Colliding parents already stand at the present, while this step may end earlier: at
            // time 10, a step that ends at 9.9 has a lag of 0.1. Parents that do not collide have
            // just flown to the end of this very step.
            const float lag = collides() ? time_ - step.to : 0;
            for (const Particle& parent : streams_[0].particles)
                stream.emitTrail(emitter, parent, pose, step.seconds(), lag);
        } else {
            for (const Impact& impact : impacts_) {
                if (due(impact)) stream.emitBurst(emitter, {impact.position, pose.rotation, pose.scale, pose.radius});
            }
        }
        for (Particle& particle : stream.particles) particle.fly(emitter, step, pose.scale);
        // Noted before the followers' turn, so that they answer in the same step. A colliding
        // first emitter has done this in `advanceColliding`.
        if (i == 0) noteImpacts(step.to);
        stream.removeFinished();
    }
    // Erased only now, since several emitters may answer the same impact; later ones wait for
    // their step.
    std::erase_if(impacts_, due);
}

}  // namespace hw
