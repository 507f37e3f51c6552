/*
 * Advances the world's clocks by a set amount per frame, not by measured time, and exposes them as
 * free functions over the Clock system. beginFrame collects scaled time that runFixedSteps then
 * spends in equal steps.
 */
#include "platform/scene/time.hpp"

#include "platform/scene/clock.hpp"

namespace hw {

void Clock::beginFrame() {
    const double unscaled = 1.0 / frameRate;
    ++frame;
    deltaTime = static_cast<float>(unscaled * scale);
    time += unscaled * scale;
    unsteppedTime += unscaled * scale;
    unscaledTime += unscaled;
}

void Clock::runFixedSteps(const std::function<void()>& step) {
    const float frameTime = deltaTime;
    // The remainder waits for later frames. With steps of 0.02 s at 60 frames a second, the first
    // frame runs none and the second runs one, leaving about 0.0133 s.
    while (unsteppedTime >= fixedStep) {
        unsteppedTime -= fixedStep;
        deltaTime = fixedStep;
        step();
    }
    // Steps see the fixed step as deltaTime; the rest of the frame needs its own value back.
    deltaTime = frameTime;
}

namespace Time {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// A step of zero would keep runFixedSteps looping for ever.
constexpr float kShortestFixedStep = 0.001f;

Clock& clock() {
    return world().system<Clock>();
}

}  // namespace

float deltaTime() {
    return clock().deltaTime;
}
float unscaledDeltaTime() {
    return 1.f / static_cast<float>(clock().frameRate);
}
double time() {
    return clock().time;
}
double unscaledTime() {
    return clock().unscaledTime;
}
std::uint64_t frame() {
    return clock().frame;
}

float scale() {
    return clock().scale;
}
void setScale(float scale) {
    clock().scale = std::max(scale, 0.f);
}
float fixedStep() {
    return clock().fixedStep;
}
void setFixedStep(float seconds) {
    clock().fixedStep = std::max(seconds, kShortestFixedStep);
}
int frameRate() {
    return clock().frameRate;
}
void setFrameRate(int framesPerSecond) {
    clock().frameRate = std::max(framesPerSecond, 1);
}

double realSinceStart() {
    return clock().options.realClock ? clock().options.realClock() : unscaledTime();
}

std::int64_t nowTicks() {
    const WorldOptions& options = clock().options;
    if (options.calendarClock) return options.calendarClock();
    // Each read adds one more tick, so repeated reads within a frame still rise.
    return options.calendarStartSeconds * kTicksPerSecond + std::llround(realSinceStart() * kTicksPerSecond) +
           ++clock().calendarReads;
}

std::int64_t nowMilliseconds() {
    return nowTicks() / (kTicksPerSecond / 1000);
}
int utcOffsetSeconds() {
    return clock().options.utcOffsetSeconds;
}

}  // namespace Time
}  // namespace hw
