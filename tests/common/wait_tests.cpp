// The wait routine on the virtual clock, midnight included.
#include "common/wait.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(BootWait, WaitsOnTheClockAndAcrossMidnight) {
    struct Case {
        const char* name;
        int64_t start_ms;
        double seconds;
        int64_t end_ms; // about where the clock stands when the wait ends
    } cases[] = {
        {"noon", 12 * 3600 * 1000, 0.5, 12 * 3600 * 1000 + 501},
        {"ends before the last reading of the day", 86399000, 0.5, 86399501},
        // 86399.4 + 0.5 reaches 86399.8984375: the wait first lets midnight pass.
        {"reaches the last reading", 86399400, 0.5, 500},
        {"crosses midnight", 86399900, 0.2, 200},
        {"from midnight", 0, 0.2, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MachineFixture pc;
        test::SetVirtualClock(*pc.machine, c.start_ms);
        Wait(*pc.machine, c.seconds);
        // The virtual clock moves 1 ms at every reading, the first reading included; the wait
        // ends at the first reading at or past its end.
        EXPECT_NEAR(static_cast<double>(pc.machine->State().clock.ms_since_midnight),
                    static_cast<double>(c.end_ms), 1.0);
    }
}

TEST(BootWait, ACrossingTakesTheClockAfterMidnightAsItsStart) {
    // A clock that jumps over midnight in big steps: the wait counts from the first reading
    // after midnight, not from the reading before it.
    std::vector<double> readings = {86399.5, 86399.9, 0.25, 0.5, 0.75, 0.9};
    size_t next = 0;
    WaitOnClock([&] { return readings.at(next++); }, 0.5);
    EXPECT_EQ(next, 5u); // 0.25 is the start; 0.75 is the first reading at or past its end
}

} // namespace
} // namespace korvex
