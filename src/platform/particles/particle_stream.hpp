#pragma once

#include <vector>

#include "platform/base/random.hpp"
#include "platform/particles/emitter.hpp"

namespace hw {

/// Where a system stands, and how large it is.
struct EmitterPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float scale = 1;
    float radius = 1;
};

/// A stretch of a system's clock.
struct EmitterStep {
    float from = 0, to = 0;
    float emissionEnd = 0;

    float seconds() const { return to - from; }
};

struct Particle {
    Vec3 position{0};  ///< In the world, unless its emitter is attached.
    Vec3 velocity{0};
    float age = 0, life = 0;
    float scale = 1;
    float angle = 0;
    unsigned id = 0;  ///< Unique within its stream.

    void fly(const Emitter& emitter, EmitterStep step, float systemScale);
    bool isOver() const { return age >= life; }
};

/// The particles of one emitter: their birth, flight and age. Each stream has draws of its own, so that
/// working out or skipping one changes no other.
class ParticleStream {
public:
    std::vector<Particle> particles;

    /// Begins the emission anew; particles in flight stay.
    void restart(std::uint64_t seed);

    /// Gives off what is due in `step`, spread along the object's way from `previous` to `pose`.
    void emit(const Emitter& emitter, EmitterStep step, const EmitterPose& pose, Vec3 previous);
    /// Gives off the trail that `parent` left over `seconds`, ending `lag` seconds ago.
    void emitTrail(const Emitter& emitter, const Particle& parent, EmitterPose pose, float seconds, float lag);
    void emitBurst(const Emitter& emitter, const EmitterPose& pose);
    /// Counts the burst as given, when it would be long over by now.
    void skipBurst() { burstDue_ = false; }

    void removeFinished();

private:
    void spawn(const Emitter& emitter, const EmitterPose& pose, float fanPlace);
    Vec3 startOffset(const Emitter& emitter);
    Vec3 startDirection(const Emitter& emitter, float fanPlace);

    RandomSource random_;
    float owed_ = 0;
    unsigned lastId_ = 0;
    bool burstDue_ = false;
};

}  // namespace hw
