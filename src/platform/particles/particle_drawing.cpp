/*
 * Turns the live particles of all playing systems into quads, in the order in which they must be
 * blended. `collectParticleQuads` drops systems out of range, sorts the rest from far to near and
 * runs a `QuadMaker` over each emitter's stream. Sorting is by whole system, so particles within a
 * stream keep their stored order.
 */
#include "platform/particles/particle_drawing.hpp"

#include "platform/particles/particle_atlas.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/particles/particle_world.hpp"

namespace hw {
namespace {

/// No effect reaches further than this from its object; it decides which are behind the camera or too far.
constexpr float kEffectReach = 40;
constexpr float kFarthestSeen = 220;

/// Turns the particles of one emitter into quads.
struct QuadMaker {
    // The references are borrowed from the caller's loop, so a maker must not outlive the pose it
    // was built with.
    const Emitter& emitter;
    const EmitterPose& pose;
    const ParticleView& view;
    Color tint;

    ParticleQuad make(const Particle& particle) const {
        const float phase = particle.age / particle.life;
        // Growth is quick at first and then slows: halfway through its life a particle has made
        // 75% of its change of scale.
        const float eased = 1 - (1 - phase) * (1 - phase);
        // Only a flat spanning sprite is sized by the system's radius; one that scatters over the
        // area keeps its size and is spread out by `spawn` instead. The halving below is there
        // because the quad's axes run from its centre to its edges.
        const float unit = emitter.spans && !emitter.scattersOverArea() ? pose.radius : pose.scale;
        const float scale = unit * particle.scale * lerp(emitter.startScale, emitter.endScale, eased) / 2;

        ParticleQuad quad;
        quad.center =
            emitter.attached ? pose.position + pose.rotation * (particle.position * pose.scale) : particle.position;
        const auto [right, up] = axes(particle, quad.center);
        const float sine = std::sin(particle.angle * kDegreesToRadians),
                    cosine = std::cos(particle.angle * kDegreesToRadians);
        // Both lines turn the unrotated axes, so a positive angle turns the sprite clockwise as
        // the viewer sees it: at 90 degrees, up becomes right.
        quad.right = (right * cosine - up * sine) * (emitter.size * scale);
        quad.up = (up * cosine + right * sine) * ((emitter.length > 0 ? emitter.length : emitter.size) * scale);
        // The last two adjustments need the finished axes: this one lifts the quad by half its
        // height, and the next reads and rescales both axes.
        if (emitter.facing == ParticleFacing::Upright) quad.center += quad.up;
        if (emitter.facing == ParticleFacing::Camera) bringForward(quad);
        quad.uvMin = atlasCell(emitter.sprite) / float{kSpritesPerRow};
        quad.uvMax = quad.uvMin + 1.0f / kSpritesPerRow;
        quad.color = colorAt(phase);
        return quad;
    }

    /// Moves a round sprite to the front of the ball that it stands for, keeping its place in the picture,
    /// so that the ground does not cut it in half nor the struck body hide it.
    void bringForward(ParticleQuad& quad) const {
        const float radius = length(quad.right);
        // With a radius of 1 at a distance of 10, 0.9 is kept: the quad moves to 9 and shrinks to
        // 0.9, so it looks the same size. The lower bound on the distance keeps this above a half,
        // so a close sprite never reaches the camera.
        const float kept = 1 - radius / std::max(distance(quad.center, view.position), 2 * radius + 0.01f);
        quad.center = lerp(view.position, quad.center, kept);
        quad.right *= kept;
        quad.up *= kept;
    }

    std::pair<Vec3, Vec3> axes(const Particle& particle, Vec3 center) const {
        const auto along = [&](Vec3 up) {
            // Turns the quad about `up` until it faces the camera. There is no such turn when `up`
            // points straight at the camera or is zero, as for a particle at rest, so the camera's
            // own axes are used then.
            const Vec3 right = normalized(cross(up, center - view.position));
            return right == Vec3(0) ? std::pair(view.right, view.up) : std::pair(right, up);
        };
        switch (emitter.facing) {
            case ParticleFacing::Camera: break;
            case ParticleFacing::Velocity:
                return along(normalized(emitter.attached ? pose.rotation * particle.velocity : particle.velocity));
            case ParticleFacing::Flat: return {pose.rotation * kRight, pose.rotation * kForward};
            case ParticleFacing::Upright: return along(kUp);
            case ParticleFacing::Forward: return {pose.rotation * kRight, pose.rotation * kUp};
        }
        return {view.right, view.up};
    }

    Vec4 colorAt(float phase) const {
        const Color own = emitter.tinted ? emitter.color * tint : Color(emitter.color);
        // The heat fades with the square of the remaining life, so a quarter is left at half of
        // it. Alpha is taken from `own`, so heat never changes the opacity.
        const Color color = lerp(own, Color{}, emitter.heat * (1 - phase) * (1 - phase));
        float alpha = own.a;
        // A fade of 0 never passes this test, which also keeps it from dividing by zero.
        if (phase < emitter.fadeIn) alpha *= phase / emitter.fadeIn;
        if (1 - phase < emitter.fadeOut) alpha *= (1 - phase) / emitter.fadeOut;
        return Vec4(color.r, color.g, color.b, 1 - emitter.glow) * alpha;
    }
};

}  // namespace

void collectParticleQuads(World& world, const ParticleView& view, std::vector<ParticleQuad>& quads) {
    const ParticleWorld* particleWorld = world.findSystem<ParticleWorld>();
    if (!particleWorld) return;

    std::vector<std::pair<float, ParticleSystem*>> byDepth;
    for (const Ref<ParticleSystem>& system : particleWorld->playing()) {
        // Depth is measured along the view direction rather than as a distance, so systems far to
        // the side are kept.
        const float depth = dot(system->position() - view.position, view.forward);
        if (depth > -kEffectReach && depth < kFarthestSeen) byDepth.emplace_back(depth, system.get());
    }
    // Farthest first, since nearer quads must blend over those behind. A stable sort keeps systems
    // of equal depth in their playing order, so they don't swap places between frames.
    std::ranges::stable_sort(byDepth, std::greater(), [](const auto& entry) { return entry.first; });

    for (const auto& [depth, system] : byDepth) {
        const EmitterPose pose = system->pose();
        const std::span<const ParticleStream> streams = system->streamsToDraw();
        // The first emitter is the heart of an effect, so it is drawn last.
        for (std::size_t i = streams.size(); i-- > 0;) {
            // Stream `i` belongs to emitter `i`, so the two lists must keep the same order.
            const QuadMaker maker{system->emitters[i], pose, view, system->color};
            for (const Particle& particle : streams[i].particles) {
                quads.push_back(maker.make(particle));
                quads.back().system = system;
            }
        }
    }
}

}  // namespace hw
