#pragma once

#include "platform/scene/world.hpp"

namespace hw {

/// How finely the world is drawn. The interface always has the screen's own pixels.
struct PictureQuality {
    bool smoothEdges = true;
    float resolution = 1;
};

/// Trades the fineness of the world's picture for speed while pictures take too long for the target rate.
class FrameRateManager : public System {
public:
    /// While it is off the quality stays as it is.
    bool enabled = true;

    /// 60 or 30. This is the world's frame rate as well.
    int targetRate() const;
    void setTargetRate(int framesPerSecond);
    /// What screen points must be multiplied by for a camera: cameras take them as they are, at any quality.
    float downSampling() const { return 1; }

    PictureQuality quality() const;
    void reportPicture(float seconds);

private:
    int level_ = 0;
    int slowPictures_ = 0;
    int quickPictures_ = 0;
};

}  // namespace hw
