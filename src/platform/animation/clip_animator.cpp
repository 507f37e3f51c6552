/*
 * Plays the states of layer 0 by index, where crossFade() both serves callers and follows a
 * finished state's next from step().
 */
#include "platform/animation/clip_animator.hpp"

#include "platform/animation/controller.hpp"

namespace hw {

HW_COMPONENT(ClipAnimator);

void ClipAnimator::crossFade(int index) {
    if (!prepare()) return;
    paused_ = false;
    const AnimationState& wanted = state(index);
    const Playback& playing = layers_[0].current;
    if (playing.state != &wanted || playing.finished()) enter(0, playbackOf(wanted), wanted.fade);
}

void ClipAnimator::pause() {
    // prepare() may reset, which clears paused_, so the pause is stored only after it has run.
    paused_ = prepare();
}

float ClipAnimator::length(int index) {
    return prepare() ? playbackOf(state(index)).length : 0;
}

int ClipAnimator::currentClip() {
    // The playing state points into the controller's own vector, so its distance from the first
    // element is its index.
    return prepare() ? static_cast<int>(layers_[0].current.state - controller->states(0).data()) : 0;
}

void ClipAnimator::step(float elapsed) {
    if (paused_) return;
    advance(0, elapsed);
    const Playback& playing = layers_[0].current;
    if (playing.finished() && playing.state->next >= 0) crossFade(playing.state->next);
}

void ClipAnimator::reset() {
    AnimationPlayer::reset();
    paused_ = false;
}

const AnimationState& ClipAnimator::state(int index) const {
    // at() throws for an index out of range, negative ones included, as they become huge when
    // converted.
    return controller->states(0).at(static_cast<std::size_t>(index));
}

}  // namespace hw
