#pragma once

#include "platform/scene/event.hpp"
#include "platform/ui/widget.hpp"

namespace hw {

/// Ready-made motions. Pulse, Blink, Bob and Spin repeat; Float, Toast and FadeOut switch their object off.
HW_ENUM(TweenEffect, Custom, Pop, FadeIn, FadeOut, Float, Toast, Pulse, Blink, Bob, Spin);

/// Plays a short motion each time its object is shown. It changes only what is drawn, never the transform.
class Tween : public Widget {
public:
    TweenEffect effect = TweenEffect::Custom;
    // Each of these, if set, replaces the effect's own. Curves run from 0 to 1 over the duration.
    std::optional<float> duration;
    std::optional<Curve> alpha;
    std::optional<Curve> scale;
    std::optional<Vec2> move;  ///< How far it travels, in units.
    std::optional<bool> loops;
    std::optional<bool> hides;  ///< Switches the object off at the end, before `onDone`.
    bool playsOnEnable = true;
    bool scaledTime = false;
    Event<> onDone;

    void describe(Fields& fields) override;
    void onEnable() override;
    void update() override;
    void affect(WidgetState& state, const Box& box) const override;

    /// From the start.
    void play();
    bool isPlaying() const { return isPlaying_; }

private:
    std::optional<float> progress_;
    bool isPlaying_ = false;
};

}  // namespace hw
