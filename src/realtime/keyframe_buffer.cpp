/*
 * Glides an object through a short queue of poses, moving it toward the front one by a share of
 * the remaining way at each `advance`.
 */
#include "realtime/keyframe_buffer.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(KeyframeBuffer);

void KeyframeBuffer::add(const Keyframe& keyframe) {
    constexpr int kLongestBacklog = 3;
    if (keyframes_.count() >= kLongestBacklog) keyframes_.removeAt(0);
    keyframes_.push_back(keyframe);
}

void KeyframeBuffer::advance(float elapsed) {
    if (keyframes_.empty()) return;
    Keyframe& next = keyframes_.front();
    // With 0.4 s left and 0.1 s elapsed it covers a quarter of the gap; a spent or zero time jumps
    // to the pose and never divides by zero.
    const float share = next.seconds > elapsed ? elapsed / next.seconds : 1;
    transform().setPosition(lerp(position(), next.position, share));
    transform().setRotation(slerp(transform().rotation(), next.rotation, share));
    next.seconds -= elapsed;
    if (next.seconds <= 0) keyframes_.removeAt(0);
}

}  // namespace hw
