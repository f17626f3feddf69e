/*
 * Builds a virtual clock from parsed settings and checks the time and date its readings report,
 * including the carry past midnight, a month's end and a leap day. A second test hands the two
 * parsers text they must turn down.
 */
#include "platform/time/clock.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

ClockState VirtualClock(const char* time, const char* date, uint32_t step_ms) {
    ClockState clock{};
    clock.is_virtual = 1;
    clock.step_ms = step_ms;
    // Both parse results are dereferenced unchecked, so a caller must pass a valid "HH:MM:SS" time
    // and "MM-DD-YYYY" date.
    clock.ms_since_midnight = *ParseClockTime(time);
    auto day = *ParseClockDate(date);
    clock.day = day.day;
    clock.month = day.month;
    clock.year = day.year;
    return clock;
}

TEST(VirtualClock, AdvancesAtEveryReadingAndPassesMidnightIntoTheNextDay) {
    struct Case {
        const char* start;
        const char* date;
        uint32_t step_ms;
        int readings;
        const char* time;
        const char* day;
    } cases[] = {
        {"12:00:00", "06-15-1995", 1, 1000, "12:00:01", "06-15-1995"},
        {"23:59:59", "12-31-1994", 500, 2, "00:00:00", "01-01-1995"},
        {"23:59:59", "02-28-1996", 1000, 1, "00:00:00", "02-29-1996"},
        {"23:59:59", "02-28-1995", 1000, 1, "00:00:00", "03-01-1995"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ClockState clock = VirtualClock(c.start, c.date, c.step_ms);
        ClockReading reading{};
        // The step is added before a reading is returned: from 23:59:59, two readings of 500 ms
        // end exactly on 00:00:00 of the next day.
        for (int i = 0; i < c.readings; ++i) {
            reading = ReadClock(clock);
        }
        EXPECT_EQ(FormatTimeOfDay(reading), c.time);
        EXPECT_EQ(FormatDate(reading), c.day);
    }
}

TEST(VirtualClock, RefusesMalformedSettings) {
    for (const char* bad : {"24:00:00", "1:00:00", "12:60:00", "12-00-00", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseClockTime(bad));
    }
    // The second date has the right shape but names a day February lacks.
    for (const char* bad : {"13-01-1995", "02-30-1995", "1-1-1995", "01/01/1995"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseClockDate(bad));
    }
}

} // namespace
} // namespace korvex
