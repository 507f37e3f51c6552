#include "platform/window/frame_pacer.hpp"

namespace hw {

int FramePacer::framesDue(double now, double frameLength) {
    if (now < nextFrame_) return 0;
    // Extra frames are only run once clearly overdue, so that a display's jitter gives one frame a picture.
    const double slack = frameLength / 4;
    int frames = 0;
    do {
        nextFrame_ += frameLength;
    } while (++frames < kMostFramesPerPicture && nextFrame_ + slack <= now);
    if (nextFrame_ + slack <= now) nextFrame_ = now;
    return frames;
}

}  // namespace hw
