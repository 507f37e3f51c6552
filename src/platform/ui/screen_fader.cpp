/*
 * Joins the three durations into one darkness curve that run() steps through in unscaled time,
 * then calls the actions collected since the last sequence ended.
 */
#include "platform/ui/screen_fader.hpp"

#include "platform/scene/time.hpp"

namespace hw {

void ScreenFader::play(float fadeIn, float hold, float fadeOut, Callback<> done) {
    constexpr float kInstant = 0.001f;  // The keys of a curve must rise.
    const float dark = std::max(fadeIn, kInstant), clearing = dark + std::max(hold, kInstant);
    darkness_ = {
        {{0, fadeIn > 0 ? darkness() : 1}, {dark, 1}, {clearing, 1}, {clearing + std::max(fadeOut, kInstant), 0}}};
    actions_.push_back(std::move(done));
    time_ = 0;
    isPlaying_ = true;
}

void ScreenFader::run(Phase phase) {
    if (phase != Phase::Animation || !isPlaying_) return;
    time_ += Time::unscaledDeltaTime();
    if (time_ < darkness_.duration()) return;
    isPlaying_ = false;
    // The list is emptied and isPlaying_ cleared before the calls, so an action can call play()
    // without disturbing this loop.
    for (const Callback<>& action : std::exchange(actions_, {})) action();
}

}  // namespace hw
