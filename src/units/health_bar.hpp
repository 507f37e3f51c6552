#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class DefenceUnit;
class Image;

/// The pale fill behind a health bar, which catches up faster the longer it lags.
class TrailingFill {
public:
    /// The default suits a step every 0.1 s.
    explicit TrailingFill(float gain = 0.05f) : gain_(gain) {}

    void follow(Image& trail, const Image& bar);

private:
    float gain_;
    float haste_ = 0;
};

/// A bar borrowed from the battle canvas that follows a wounded unit.
class UnitHealthBar {
public:
    explicit UnitHealthBar(DefenceUnit& unit) : unit_(unit) {}

    /// Does nothing while one is held, or when none is free.
    void show(bool allyColors = false);
    void release();

private:
    Routine Health();
    Routine followUnit();

    DefenceUnit& unit_;
    Ref<Object> BarHP_Parent;
    Ref<Image> BarHP;
    Ref<Image> BarHP_Background;
    RoutineHandle HealthBar;
    RoutineHandle following_;
};

}  // namespace hw
