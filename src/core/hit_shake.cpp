/*
 * Plays the freeze, shake and sound of a blow. PlayShake starts two routines side by side: GoTimes
 * slows the game's time briefly, while Shake swings the camera and clears isPlaying at its end,
 * which lets the next shake begin.
 */
#include "core/hit_shake.hpp"

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "platform/visuals/camera.hpp"

namespace hw {
namespace {

constexpr float kFrozenTimeScale = 0.01f;
// Counted in slowed time: 0.00035 / 0.01 makes about 0.035 real seconds.
constexpr float kFrozenScaledSeconds = 0.00035f;

/// The shake's lean about each axis, wandering smoothly with `phase`.
Vec3 leanAt(float phase) {
    // Stretches noise from 0..1 to -1..1. The added 0.5 and 0.3 then make the lean favour one
    // side.
    const auto signedNoise = [](float x, float y) { return 2 * perlinNoise(x, y) - 1; };
    return {signedNoise(phase + 1000, phase + 1000) + 0.5f, signedNoise(phase, 0) + 0.3f, signedNoise(0, phase) + 0.3f};
}

}  // namespace

HW_COMPONENT(ChromaticsCamera);
HW_COMPONENT(HitShake);

void HitShake::describe(Fields& fields) {
    HW_FIELDS(ShakeCurve, Duration, Speed, Magnitude, DistanceForce, RotationDamper, Particle);
}

void HitShake::start() {
    motionBlur = get<MotionBlur>();
    chromaticsCamera = get<ChromaticsCamera>();
    camT = Camera::main()->object();
}

std::string_view HitShake::randomHitName() {
    return HitName[dice().range(0, static_cast<int>(HitName.size()))];
}

void HitShake::PlayerAudio() {
    hub().getGeneral(randomHitName());
}

void HitShake::PlayShake() {
    if (!hub().networkManager->NetworkOK || isPlaying) return;
    // Set before the routines start, because Shake's loop runs only while it is true.
    isPlaying = true;
    PlayerAudio();
    run(Shake());
    run(GoTimes());
}

Routine HitShake::GoTimes() {
    Time::setScale(kFrozenTimeScale);
    co_await seconds(kFrozenScaledSeconds);
    // Returns to the game's current speed, which need not be 1.
    Time::setScale(hub().ReturnTimes());
}

Routine HitShake::Shake() {
    showEffects(true);
    const Vec3 direction = normalized(position() - camT->position());
    // With a DistanceForce of 100, a blow 25 away shakes at 0.75 strength, and one 100 or more
    // away not at all.
    const float nearness = 1 - clamp01(distance(position(), camT->position()) / DistanceForce);
    const float noiseStart = dice().range(-1000.f, 1000.f);
    Quat rest = camT->rotation();
    float time = 0;

    for (float elapsed = 0; elapsed < Duration && isPlaying;) {
        const float step = Time::deltaTime();
        elapsed += step;
        const float progress = elapsed / Duration;
        const float damper = strengthAt(progress) * nearness;
        time += step * damper;
        const float swing = std::sin(time * Speed) * damper * Magnitude;
        camT->setPosition(camT->position() - direction * step * swing / 2.f);
        // The lean is added to the resting angles, not to the last frame's, so it can't build up.
        camT->setEulerAngles(toEuler(rest) + leanAt(noiseStart + Speed * progress / 10) * swing * RotationDamper);

        const Quat shaken = camT->rotation();
        co_await nextFrame();
        // Something else has turned the camera, such as a change of mode: that is where it comes to rest.
        if (camT->rotation() != shaken) rest = camT->rotation();
    }
    camT->setRotation(rest);
    isPlaying = false;
    showEffects(false);
}

float HitShake::strengthAt(float progress) const {
    if (!ShakeCurve.keys.empty()) return ShakeCurve.evaluate(progress);
    const float p = clamp01(progress);
    // Falls smoothly from 1 through 0.5 at halfway to 0.
    return 1 - 3 * p * p + 2 * p * p * p;
}

void HitShake::showEffects(bool shown) {
    motionBlur->setEnabled(shown);
    chromaticsCamera->setEnabled(shown);
    for (const Ref<Object>& effect : Particle) effect->setActive(shown);
}

}  // namespace hw
