#pragma once

#include <array>

#include "platform/scene/component.hpp"
#include "platform/visuals/camera_effects.hpp"

namespace hw {

/// The colour fringe that the camera shows during a shake.
class ChromaticsCamera : public ColorFringe {};

/// Gives the hero's blows their weight: a short freeze, a camera shake with screen effects, and a hit sound.
class HitShake : public Component {
public:
    static constexpr std::array<std::string_view, 4> HitName{"Hit1", "Hit2", "Hit3", "Hit4"};

    Curve ShakeCurve;  ///< the strength over the progress; without keys it eases from 1 to 0
    float Duration = 2;
    float Speed = 22;
    float Magnitude = 1;
    float DistanceForce = 100;  ///< how far from the camera the shake fades out
    float RotationDamper = 2;
    List<Ref<Object>> Particle;  ///< shown while it shakes
    bool isPlaying = false;

    void describe(Fields& fields) override;
    void start() override;

    /// Ignored while it shakes, and while the connection is lost.
    void PlayShake();
    void PlayerAudio();
    static std::string_view randomHitName();

private:
    Routine Shake();
    Routine GoTimes();
    float strengthAt(float progress) const;
    void showEffects(bool shown);

    Ref<MotionBlur> motionBlur;
    Ref<ChromaticsCamera> chromaticsCamera;
    Ref<Object> camT;
};

}  // namespace hw
