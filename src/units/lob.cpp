#include "units/lob.hpp"

#include "platform/scene/time.hpp"

namespace hw {

Routine lob(Ref<Object> thrown, Vec3 goal) {
    constexpr float kFlight = 4;  // on a clock that runs twice as fast as the game's
    constexpr float kHalfGravity = 2.5f;
    const Vec3 start = thrown->position();
    const Vec3 velocity = raised(goal - start, kHalfGravity * kFlight * kFlight) / kFlight;
    for (float t = 2 * Time::deltaTime(); t < kFlight; t += 2 * Time::deltaTime()) {
        thrown->setPosition(raised(start + velocity * t, -kHalfGravity * t * t));
        thrown->setRotation(fromEuler(1.5f, 0.75f, 0.55f) * thrown->rotation());
        co_await nextFrame();
    }
}

}  // namespace hw
