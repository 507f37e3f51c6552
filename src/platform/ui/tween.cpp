/*
 * Animates a widget's alpha, place, scale and turn from a single progress value. update() advances
 * it from 0 to 1, and affect() applies the curves at that point on top of the state it is given.
 * Each effect has a preset Motion, parts of which the component's own fields replace where they
 * are set. Without progress the state is left alone; after the end it stays at 1, so the last pose
 * holds.
 */
#include "platform/ui/tween.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"

namespace hw {

HW_COMPONENT(Tween);

namespace {

// The defaults leave a widget as it is, with alpha and scale at 1 and no move or turn, so a preset
// names just what it changes.
struct Motion {
    float duration = 1;
    Curve alpha{{{0, 1}}};
    Curve scale{{{0, 1}}};
    Vec2 move{0};
    // Fast at first, then slowing: at 0.35 of the time, a move of 56 units has covered 0.63 * 56 =
    // 35.28.
    Curve travel{{{0, 0}, {0.15f, 0.35f}, {0.35f, 0.63f}, {0.65f, 0.87f}, {1, 1}}};  // The share of `move`.
    float turns = 0;
    bool loops = false;
    bool hides = false;
};

const Motion& motionOf(TweenEffect effect) {
    using enum TweenEffect;
    static const Curve kThereAndBack{
        {{0, 0}, {0.1f, 0.1f}, {0.4f, 0.9f}, {0.5f, 1}, {0.6f, 0.9f}, {0.9f, 0.1f}, {1, 0}}};
    static const std::map<TweenEffect, Motion> kMotions{
        {Custom, {}},
        {Pop, {.duration = 0.16f, .alpha{{{0, 0.3f}, {0.6f, 1}}}, .scale{{{0, 0.88f}, {0.65f, 1.02f}, {1, 1}}}}},
        {FadeIn, {.duration = 0.3f, .alpha{{{0, 0}, {1, 1}}}}},
        {FadeOut, {.duration = 0.3f, .alpha{{{0, 1}, {1, 0}}}, .hides = true}},
        {Float,
         {.duration = 0.9f,
          .alpha{{{0.65f, 1}, {1, 0}}},
          .scale{{{0, 0.7f}, {0.08f, 1.35f}, {0.22f, 1}}},
          .move{0, 56},
          .hides = true}},
        {Toast, {.duration = 2.5f, .alpha{{{0, 0.2f}, {0.06f, 1}, {0.85f, 1}, {1, 0}}}, .hides = true}},
        {Pulse, {.scale{{{0, 1}, {0.5f, 1.08f}, {1, 1}}}, .loops = true}},
        {Blink, {.alpha{{{0, 1}, {0.5f, 0.3f}, {1, 1}}}, .loops = true}},
        {Bob, {.move{0, 10}, .travel = kThereAndBack, .loops = true}},
        {Spin, {.turns = -1, .loops = true}},
    };
    return kMotions.at(effect);
}

}  // namespace

void Tween::describe(Fields& fields) {
    HW_FIELDS(effect, duration, alpha, scale, move, loops, hides, playsOnEnable, scaledTime, onDone);
    HW_OPERATIONS(play);
}

void Tween::onEnable() {
    // Clears the pose left by an earlier run, so a tween that does not play on enabling leaves its
    // widget unchanged.
    progress_.reset();
    isPlaying_ = false;
    if (playsOnEnable) play();
}

void Tween::play() {
    progress_ = 0;
    isPlaying_ = true;
}

void Tween::update() {
    if (!isPlaying_) return;
    const Motion& motion = motionOf(effect);
    const float elapsed = scaledTime ? Time::deltaTime() : Time::unscaledDeltaTime();
    *progress_ += elapsed / std::max(duration.value_or(motion.duration), 0.001f);
    if (*progress_ < 1) return;
    isPlaying_ = loops.value_or(motion.loops);
    // A loop carries the excess over, so 1.1 goes on at 0.1 and no time is lost; a single run is
    // held at exactly 1.
    progress_ = isPlaying_ ? std::fmod(*progress_, 1.f) : 1;
    if (isPlaying_) return;
    if (hides.value_or(motion.hides)) object().setActive(false);
    // Raised last, when the state is settled, so a listener can call play() without its restart
    // being overwritten.
    onDone.raise();
}

void Tween::affect(WidgetState& state, const Box& box) const {
    if (!progress_) return;
    const Motion& motion = motionOf(effect);
    state.alpha *= (alpha ? *alpha : motion.alpha).evaluate(*progress_);
    // The offset passes through the widget's transform, so the move follows the scale and turn
    // already in it.
    state.transform.origin = state.transform(move.value_or(motion.move) * motion.travel.evaluate(*progress_));
    state.scaleAbout(box.center(), (scale ? *scale : motion.scale).evaluate(*progress_));
    if (motion.turns == 0) return;
    const float angle = motion.turns * *progress_ * 2 * kPi;
    Affine turn{{std::cos(angle), std::sin(angle)}, {-std::sin(angle), std::cos(angle)}};
    // Chosen so that the box's centre maps to itself and the widget turns on the spot. At -1 turns
    // and progress 0.25 the angle is a quarter turn backwards.
    turn.origin = box.center() - turn(box.center());
    state.transform = state.transform * turn;
}

}  // namespace hw
