#pragma once

namespace hw {

/// Keeps frames of a fixed length in step with the wall clock, whatever the pictures take. Times are seconds.
class FramePacer {
public:
    /// Beyond this the game slows down rather than stop showing pictures.
    static constexpr int kMostFramesPerPicture = 4;

    explicit FramePacer(double now) : nextFrame_(now) {}

    /// How many frames to run before the next picture; none if it is too early.
    int framesDue(double now, double frameLength);
    double secondsToNextFrame(double now) const { return nextFrame_ - now; }

private:
    double nextFrame_;
};

}  // namespace hw
