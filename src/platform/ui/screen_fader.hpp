#pragma once

#include "platform/scene/event.hpp"
#include "platform/scene/world.hpp"

namespace hw {

/// Darkens the whole screen and clears it again, in unscaled time and across scene loads.
class ScreenFader : public System {
public:
    /// Canvases of a higher order stay in sight.
    static constexpr int kOrder = 500;

    /// Fades to black, holds, fades back, and then calls `done`. A sequence that is under way hands its
    /// darkness over, and its action runs at the new one's end too.
    void play(float fadeIn, float hold, float fadeOut, Callback<> done = {});
    /// The short dip that covers a cut of the camera.
    void blink() { play(0, 0.05f, 0.35f); }
    bool isPlaying() const { return isPlaying_; }
    float darkness() const { return isPlaying_ ? darkness_.evaluate(time_) : 0; }

    void run(Phase phase) override;

private:
    Curve darkness_;
    std::vector<Callback<>> actions_;
    float time_ = 0;
    bool isPlaying_ = false;
};

}  // namespace hw
