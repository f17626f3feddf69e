#pragma once

// The wait routine: a number of seconds on the clock, across midnight.

#include <functional>

namespace korvex {

class Machine;

// Waits until the clock has advanced by `seconds`. When the wait would reach midnight
// (t + s >= 86399.8984375, the last reading of the day on a PC's clock), it first waits for
// midnight to pass and counts from the clock then.
void WaitOnClock(const std::function<double()>& seconds_since_midnight, double seconds);
void Wait(Machine& machine, double seconds);

} // namespace korvex
