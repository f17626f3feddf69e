#pragma once

// The clock: the host's local time, or a virtual clock that starts at KORVEX_CLOCK and advances
// by a fixed step at every input poll and every reading, so that runs are deterministic.

#include "platform/console/console_layout.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

struct ClockReading {
    int64_t ms_since_midnight;
    int day, month, year;
};

// Parses HH:MM:SS and MM-DD-YYYY; nothing for text of another form.
std::optional<int64_t> ParseClockTime(std::string_view text);
std::optional<ClockReading> ParseClockDate(std::string_view text);

// Sets up a fresh console's clock from KORVEX_CLOCK, KORVEX_CLOCK_STEP_MS and KORVEX_DATE.
// A malformed setting is reported as its message.
std::optional<std::string> ConfigureClock(ClockState& clock);

// Reads the clock (advancing a virtual one by its step).
ClockReading ReadClock(ClockState& clock);
void AdvanceVirtualClock(ClockState& clock);

std::string FormatTimeOfDay(const ClockReading& reading); // HH:MM:SS
std::string FormatDate(const ClockReading& reading);      // MM-DD-YYYY

} // namespace korvex
