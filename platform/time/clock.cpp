#include "platform/time/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace korvex {

namespace {

constexpr int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

bool ParseNumber(std::string_view text, size_t at, size_t digits, int& value) {
    if (at + digits > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

void NextDay(ClockState& clock) {
    if (++clock.day > DaysInMonth(clock.month, clock.year)) {
        clock.day = 1;
        if (++clock.month > 12) {
            clock.month = 1;
            ++clock.year;
        }
    }
}

ClockReading HostClock() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    int64_t of_day =
        ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms.count();
    return {of_day, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

} // namespace

std::optional<int64_t> ParseClockTime(std::string_view text) {
    int h = 0, m = 0, s = 0;
    if (text.size() != 8 || text[2] != ':' || text[5] != ':' || !ParseNumber(text, 0, 2, h) ||
        !ParseNumber(text, 3, 2, m) || !ParseNumber(text, 6, 2, s) || h > 23 || m > 59 || s > 59) {
        return std::nullopt;
    }
    return ((h * 60LL + m) * 60 + s) * 1000;
}

std::optional<ClockReading> ParseClockDate(std::string_view text) {
    int month = 0, day = 0, year = 0;
    if (text.size() != 10 || text[2] != '-' || text[5] != '-' || !ParseNumber(text, 0, 2, month) ||
        !ParseNumber(text, 3, 2, day) || !ParseNumber(text, 6, 4, year) || month < 1 ||
        month > 12 || year < 1980 || day < 1 || day > DaysInMonth(month, year)) {
        return std::nullopt;
    }
    return ClockReading{0, day, month, year};
}

std::optional<std::string> ConfigureClock(ClockState& clock) {
    const char* time = std::getenv("KORVEX_CLOCK");
    if (time == nullptr || *time == '\0') {
        clock.is_virtual = 0;
        return std::nullopt;
    }
    auto ms = ParseClockTime(time);
    if (!ms) {
        return std::string("KORVEX_CLOCK must be HH:MM:SS, not \"") + time + "\"";
    }
    clock.is_virtual = 1;
    clock.ms_since_midnight = *ms;
    clock.step_ms = 1;
    if (const char* step = std::getenv("KORVEX_CLOCK_STEP_MS"); step != nullptr && *step) {
        char* end = nullptr;
        long value = std::strtol(step, &end, 10);
        if (*end != '\0' || value < 0 || value > 60000) {
            return std::string("KORVEX_CLOCK_STEP_MS must be 0 to 60000, not \"") + step + "\"";
        }
        clock.step_ms = static_cast<uint32_t>(value);
    }
    ClockReading date{0, 1, 1, 1994};
    if (const char* text = std::getenv("KORVEX_DATE"); text != nullptr && *text) {
        auto parsed = ParseClockDate(text);
        if (!parsed) {
            return std::string("KORVEX_DATE must be MM-DD-YYYY, not \"") + text + "\"";
        }
        date = *parsed;
    }
    clock.day = date.day;
    clock.month = date.month;
    clock.year = date.year;
    return std::nullopt;
}

void AdvanceVirtualClock(ClockState& clock) {
    if (!clock.is_virtual) {
        return;
    }
    clock.ms_since_midnight += clock.step_ms;
    while (clock.ms_since_midnight >= kMsPerDay) {
        clock.ms_since_midnight -= kMsPerDay;
        NextDay(clock);
    }
}

ClockReading ReadClock(ClockState& clock) {
    if (!clock.is_virtual) {
        return HostClock();
    }
    AdvanceVirtualClock(clock);
    return {clock.ms_since_midnight, clock.day, clock.month, clock.year};
}

std::string FormatTimeOfDay(const ClockReading& reading) {
    int64_t s = reading.ms_since_midnight / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return text;
}

std::string FormatDate(const ClockReading& reading) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", reading.month % 100, reading.day % 100,
                  reading.year % 10000);
    return text;
}

} // namespace korvex
