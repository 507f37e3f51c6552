/*
 * Creates, moves and removes the particles of one emitter. `restart` seeds the generator and arms
 * the burst; `emit` then releases the burst and the steady flow, while `emitTrail` follows a
 * parent particle instead. All of them create particles through `spawn`, which holds the cap.
 * Every random choice comes from `random_`, so adding or reordering draws changes what a given
 * seed produces.
 */
#include "platform/particles/particle_stream.hpp"

namespace hw {
namespace {

constexpr std::size_t kMaxParticles = 512;

}  // namespace

void Particle::fly(const Emitter& emitter, EmitterStep step, float systemScale) {
    const float seconds = step.seconds();
    // Dividing, rather than subtracting a share, means that drag can't reverse the flight in a
    // long step: a drag of 2 over 0.5 s halves the speed.
    velocity /= 1 + emitter.drag * seconds;
    // Matches `spawn`: colliding particles ignore the system's scale, and attached ones get it
    // when drawn.
    velocity.y -= emitter.gravity * seconds * (emitter.collides || emitter.attached ? 1 : systemScale);
    // Moves only for the life that is left, so this must come before `age` grows. With 0.1 s left,
    // a step of 0.3 s moves it for 0.1 s.
    position += velocity * std::min(seconds, life - age);
    angle += emitter.spin * seconds;
    age += seconds;
    // Holds the age at half of the life until emission ends; the second half then plays out.
    if (emitter.hold && step.to < emitter.delay + step.emissionEnd) age = std::min(age, life / 2);
}

void ParticleStream::restart(std::uint64_t seed) {
    random_.reseed(seed);
    owed_ = 1;  // The first particle of a steady flow comes at once.
    burstDue_ = true;
}

void ParticleStream::emit(const Emitter& emitter, EmitterStep step, const EmitterPose& pose, Vec3 previous) {
    // Returns before the burst is touched, so it stays due until the delay has passed.
    if (step.to <= emitter.delay) return;
    if (std::exchange(burstDue_, false)) emitBurst(emitter, pose);

    // The part of the step that overlaps the time of emission. With a delay of 0.2 and an end of
    // 1, a step from 0.1 to 0.3 emits for 0.1 s.
    const float seconds = std::min(step.to, emitter.delay + step.emissionEnd) - std::max(step.from, emitter.delay);
    if (emitter.rate <= 0 || seconds <= 0) return;
    // The fraction is carried over between steps: at a rate of 10, steps of 0.05 s owe half a
    // particle each. An effect that scatters over its area emits more in proportion to its radius.
    owed_ += emitter.rate * seconds * (emitter.scattersOverArea() && !emitter.collides ? pose.radius : 1);
    // The slack keeps the head start from adding one particle too many at the very end.
    const int count = toInt(owed_ - 0.001f);
    owed_ -= count;
    for (int i = 0; i < count; ++i) {
        EmitterPose between = pose;
        // Spreads the particles along the path of the step, so a fast object leaves no clumps: two
        // of them start halfway and at the end.
        between.position = lerp(previous, pose.position, (i + 1.0f) / count);
        spawn(emitter, between, random_.value());
    }
}

void ParticleStream::emitTrail(const Emitter& emitter, const Particle& parent, EmitterPose pose, float seconds,
                               float lag) {
    // Rounds at random instead of keeping a remainder for each parent: an expected 0.3 particles
    // become one in about 30% of the calls.
    const int count = toInt(emitter.rate * seconds + random_.value());
    for (int i = 0; i < count; ++i) {
        const float ago = lag + seconds * (i + 0.5f) / count;
        // The parent did not exist that long ago, so nothing is left behind its starting point.
        if (ago > parent.age) continue;
        pose.position = parent.position - parent.velocity * ago;
        spawn(emitter, pose, random_.value());
    }
}

void ParticleStream::emitBurst(const Emitter& emitter, const EmitterPose& pose) {
    // A full circle has no last blade on top of its first.
    const int gaps = emitter.spread >= 360 ? emitter.burst : emitter.burst - 1;
    // Four blades with a spread of 90 get the places 0, 1/3, 2/3 and 1; at 360 they get 0, 1/4,
    // 1/2 and 3/4. A single one goes down the middle.
    for (int i = 0; i < emitter.burst; ++i) spawn(emitter, pose, gaps > 0 ? static_cast<float>(i) / gaps : 0.5f);
}

void ParticleStream::removeFinished() {
    std::erase_if(particles, [](const Particle& particle) { return particle.isOver(); });
}

void ParticleStream::spawn(const Emitter& emitter, const EmitterPose& pose, float fanPlace) {
    // A full stream drops the new particle silently, without using up an id.
    if (particles.size() >= kMaxParticles) return;
    const auto varied = [&] { return 1 - emitter.vary * random_.value(); };
    const Vec3 offset = startOffset(emitter);
    // A larger shot is no faster and starts no higher: its range is a rule of the game.
    const float scale = emitter.collides ? 1 : pose.scale;
    // Cancels the scale that is applied later, so the area follows the radius alone: with a scale
    // of 2 and a radius of 6 the span is 3, and scaling makes it 6 again.
    const float span = emitter.scattersOverArea() && scale > 0 ? pose.radius / scale : 1;

    Particle particle;
    particle.id = ++lastId_;
    particle.position = emitter.offset + offset * (emitter.radius * span);
    particle.velocity =
        startDirection(emitter, fanPlace) * emitter.speed + normalized(offset) * (emitter.outward * span);
    particle.velocity *= varied();
    particle.life = emitter.life * varied();
    particle.scale = varied();
    particle.angle = emitter.angle + (emitter.tumbled ? random_.range(0.0f, 360.0f) : 0);
    // Attached particles stay in the object's space and get the current pose when drawn; others
    // are fixed in the world here.
    if (!emitter.attached) {
        particle.position = pose.position + pose.rotation * (particle.position * scale);
        particle.velocity = pose.rotation * (particle.velocity * scale);
    }
    particles.push_back(particle);
}

Vec3 ParticleStream::startOffset(const Emitter& emitter) {
    if (emitter.shape == EmitterShape::Ball) return random_.insideUnitSphere();
    if (emitter.shape == EmitterShape::Fan) return Vec3(0);
    const Vec2 point = random_.insideUnitCircle();
    const Vec3 level(point.x, 0, point.y);
    return emitter.shape == EmitterShape::Ring ? normalized(level) : level;
}

Vec3 ParticleStream::startDirection(const Emitter& emitter, float fanPlace) {
    const Vec3 axis = normalized(emitter.direction);
    if (emitter.spread <= 0) return axis;
    if (emitter.shape == EmitterShape::Fan) return fromYaw((fanPlace - 0.5f) * emitter.spread) * axis;

    // Drawing the cosine evenly spreads directions evenly over the cone, where drawing the angle
    // would crowd them at the axis. A spread of 60 draws from 0.866 to 1.
    const float along = random_.range(std::cos(emitter.spread / 2 * kDegreesToRadians), 1.0f);
    const Vec3 across = normalized(cross(axis, random_.onUnitSphere()));
    // The bound keeps rounding from passing a negative number to the square root.
    return axis * along + across * std::sqrt(std::max(0.0f, 1 - along * along));
}

}  // namespace hw
