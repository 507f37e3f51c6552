#pragma once

#include "platform/animation/animation_player.hpp"

namespace hw {

/// The clip-index animator: plays the states of its controller by their number. A clip that does not loop
/// stays on its last pose. Reactivation starts clip 0, unless another was asked for meanwhile.
class ClipAnimator : public AnimationPlayer {
public:
    /// Clears a pause. The playing clip goes on as it is, but a finished one replays.
    void crossFade(int index);
    void pause();
    void resume() { paused_ = false; }
    bool paused() { return prepare() && paused_; }
    /// Seconds.
    float length(int index);
    int currentClip();

private:
    void step(float elapsed) override;
    void reset() override;
    const AnimationState& state(int index) const;

    bool paused_ = false;
};

}  // namespace hw
