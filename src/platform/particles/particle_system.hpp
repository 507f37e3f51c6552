#pragma once

#include <span>

#include "platform/particles/particle_stream.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/layers.hpp"

namespace hw {

class ParticleWorld;
struct Sweep;

HW_ENUM(WhenDone, Deactivate, Keep, Destroy);

/// An effect made of one or more emitters. It plays from the start whenever it becomes live, and by default
/// switches its object off when its last particle can have ended. Only the first emitter may collide.
class ParticleSystem : public Component {
public:
    void describe(Fields& fields) override;
    void checkData() override;
    void onEnable() override;
    void onDisable() override;

    /// Starts the emission anew; particles in flight stay. Any number of calls in a frame give one burst.
    void play();
    /// Ends the emission and lets the particles run out.
    void stop();
    void clear();
    bool isPlaying() const { return playing_; }

    /// The live particles of a colliding emitter, in the world, to read or steer.
    std::span<Particle> particles();

    /// Brings the purely visual emitters up to the present, and gives the particles of each emitter.
    /// Nothing that the game can read depends on whether it is called.
    std::span<const ParticleStream> streamsToDraw();
    EmitterPose pose() const;

    EffectColor color;
    float size = 1;
    float radius = 1;    ///< Of the area that the spanning emitters fill, whatever the size.
    float duration = 0;  ///< How long emitters with a rate or a hold go on.
    bool loop = false;   ///< They go on until it is stopped.
    bool playOnEnable = true;
    WhenDone whenDone = WhenDone::Deactivate;
    LayerMask collisionMask;
    bool reportsCollisions = true;
    /// For a large standing effect that a hero can walk behind: drawn see-through while it stands between the camera
    /// and what the camera keeps in sight, as scenery is.
    bool fadesInTheWay = false;
    /// Particles also end on this object's colliders, whatever their layer, without a report.
    Ref<Object> triggerTarget;
    std::vector<Emitter> emitters;

private:
    friend class ParticleWorld;

    struct Impact {
        float time;
        Vec3 position;
    };
    struct Pierced {
        unsigned particle;
        Ref<Object> victim;
    };

    bool collides() const { return !emitters.empty() && emitters[0].collides; }
    bool isDone() const { return playing_ && time_ >= endTime_; }
    float endTime() const;
    /// Runs one frame, and adds each object to be told of a hit once.
    void advance(float seconds, std::vector<Ref<Object>>& victims);
    void advanceColliding(EmitterStep step, std::vector<Ref<Object>>& victims);
    void collide(Particle& particle, Vec3 from, std::vector<Ref<Object>>& victims);
    bool reachesTriggerTarget(const Sweep& sweep) const;
    void noteImpacts(float time);
    void finish();

    void skipUnseenTime();
    void advanceVisuals(EmitterStep step, const EmitterPose& pose, Vec3 previous);

    std::vector<ParticleStream> streams_;
    std::vector<Impact> impacts_;
    std::vector<Pierced> pierced_;
    std::optional<Vec3> lastPosition_, lastDrawnPosition_;
    float time_ = 0, drawnTime_ = 0;
    float emissionEnd_ = 0, endTime_ = 0;
    bool playing_ = false;
};

}  // namespace hw
