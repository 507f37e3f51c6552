#pragma once

#include <chrono>
#include <functional>

/// The time by which the links of this process keep their deadlines and a relay seat its budgets: the steady clock,
/// unless a server is told to keep another, as a test's server keeps the time of the games that it serves, which may
/// run faster or slower than the clock on the wall.
namespace hw::link_clock {

using TimePoint = std::chrono::steady_clock::time_point;

TimePoint now();
/// The same in seconds, as budgets count time.
double seconds();
/// From now on `now` reads `clock`. Called before any link is made.
void follow(std::function<TimePoint()> clock);
/// While it follows another clock, a deadline is looked at often by the steady one, however far off it is.
bool isFollowing();

}  // namespace hw::link_clock
