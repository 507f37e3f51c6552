#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Plays back poses that arrive now and then, each over the time that it names.
class KeyframeBuffer : public Component {
public:
    struct Keyframe {
        float seconds = 0;
        Vec3 position{0};
        Quat rotation = kNoRotation;
    };

    /// A backlog is cut short, so that playback never falls far behind.
    void add(const Keyframe& keyframe);
    /// Moves its object on.
    void advance(float elapsed);

private:
    List<Keyframe> keyframes_;
};

}  // namespace hw
