#pragma once

#include <cstdint>

/// The world's clocks. A frame is always exactly 1/60 s (or 1/30 s) times the time scale.
namespace hw::Time {

/// Scaled seconds of this frame; inside a fixed update, the fixed step.
float deltaTime();
float unscaledDeltaTime();
/// Scaled seconds since the start, at the beginning of this frame.
double time();
double unscaledTime();
std::uint64_t frame();

float scale();
/// Holds from the next frame.
void setScale(float scale);
float fixedStep();
void setFixedStep(float seconds);
int frameRate();
void setFrameRate(int framesPerSecond);

/// Seconds on the wall since the start.
double realSinceStart();
/// The calendar, since 1970 UTC.
std::int64_t nowTicks();
std::int64_t nowMilliseconds();
int utcOffsetSeconds();

}  // namespace hw::Time
