#pragma once

#include "platform/scene/world.hpp"

namespace hw {

/// The state behind the functions of time.hpp.
struct Clock : System {
    explicit Clock(WorldOptions worldOptions) : options(std::move(worldOptions)) {}

    void beginFrame();
    /// Calls `step` once for each fixed step that has come due.
    void runFixedSteps(const std::function<void()>& step);

    WorldOptions options;
    int frameRate = 60;
    float scale = 1;
    float fixedStep = 0.02f;
    float deltaTime = 1.f / 60;
    double time = 0;
    double unscaledTime = 0;
    double unsteppedTime = 0;
    std::uint64_t frame = 0;
    std::int64_t calendarReads = 0;
};

}  // namespace hw
