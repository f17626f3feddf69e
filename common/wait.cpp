/*
 * Waits by polling a clock of seconds since midnight without sleeping, so the calling thread is
 * busy until the time has passed.
 */
#include "common/wait.h"

#include "platform/machine.h"

namespace korvex {

namespace {

constexpr double kLastReadingOfTheDay = 86399.8984375;
constexpr double kBeforeMidnight = 86300.0;

} // namespace

void WaitOnClock(const std::function<double()>& seconds_since_midnight, double seconds) {
    double start = seconds_since_midnight();
    if (start + seconds >= kLastReadingOfTheDay) {
        double now = start;
        // A reading of 86300 or less shows that the clock has wrapped. From 86395 with 10 seconds
        // asked, counting restarts near 0 and ends near 10.
        while (now > kBeforeMidnight) {
            now = seconds_since_midnight();
        }
        start = now;
    }
    while (seconds_since_midnight() < start + seconds) {
    }
}

void Wait(Machine& machine, double seconds) {
    WaitOnClock([&machine] { return machine.SecondsSinceMidnight(); }, seconds);
}

} // namespace korvex
